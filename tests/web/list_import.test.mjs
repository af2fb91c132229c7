// A FRUXOLIN.HIG brought into the page is judged as TESSMORA reads such a
// file, in German: damage that TESSMORA would show or rank is refused; what
// it never reads (here the piece after the tenth record, too short for a
// record) is no damage, and the file is taken as it is, with a word on it.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { bestList } from "./best_list_records.mjs";
import { panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

let session;
let window;

before(async () => {
  session = await openSiteSession("list-import", { score: "001234" });
  window = await session.openPage();
  await window.waitForScreen("name-panel", panelShown, 60);
});

after(async () => {
  await session?.close();
});

async function bringIn(name, bytes) {
  const file = path.join(session.downloads, "..", name);
  fs.writeFileSync(file, bytes);
  await (await window.page.$("#einlesen")).uploadFile(file);
}

test("the page refuses what TESSMORA would take wrongly and takes what it would keep", async () => {
  const list = bestList([{ name: "Gerda", score: "009000" }, { name: "Hans", score: "000100" }]);
  const refused = [
    ["HUGE.HIG", Buffer.alloc(64 * 1024 + 1, 0x20), ["Mit 65537 Bytes ist die Datei keine Bestenliste (die hat 400 Bytes)."]],
    ["ORDER.HIG", bestList([{ name: "Hans", score: "000100" }, { name: "Gerda", score: "009000" }]),
      ["Datensatz 2: 9000 Punkte, mehr als Platz 1 darüber (100); TESSMORA sortiert die Liste nie, und eine neue "
        + "Punktzahl von 100 bis 8999 käme darüber"]],
  ];
  for (const [name, bytes, reasons] of refused) {
    await bringIn(name, bytes);
    await window.waitForText("#listen-meldung", `„${name}“ wurde nicht übernommen; die Bestenliste bleibt, wie sie war.`);
    for (const reason of reasons) {
      assert.ok((await window.text("#listen-meldung")).includes(reason), await window.text("#listen-meldung"));
    }
    assert.deepEqual(await window.offered("#herunterladen"), Buffer.alloc(0));
  }

  const grown = Buffer.concat([list, Buffer.from("x")]);
  await bringIn("GROWN.HIG", grown);
  // The round's score waits for its name on the panel: the page asks first.
  await window.waitForPage("the question", () => document.getElementById("ersetzen").open);
  await window.clickControl("#ersetzen-ja");
  await window.waitForText("#listen-meldung", "„GROWN.HIG“ ist jetzt die Bestenliste; ein neues Spiel hat begonnen.");
  assert.deepEqual([...(await window.page.$$eval("#listen-meldung li", (items) => items.map((item) => item.textContent)))],
      ["Datensatz 11: nur 1 Byte, zu kurz für einen Datensatz; TESSMORA liest das nie und lässt es unverändert"]);
  assert.deepEqual(await window.offered("#herunterladen"), grown);
  await window.pageShot("grown-list-taken");
});
