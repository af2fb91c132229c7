// A list the player has seen is kept, whenever the tab is reloaded or
// closed after it: right as the list is drawn, and a little later.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";

import { namesIn } from "./best_list_records.mjs";
import { entryShown, listShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCORE = "000500";

let session;

before(async () => {
  session = await openSiteSession("kept-at-once", { score: SCORE });
});

after(async () => {
  await session?.close();
});

test("a list shown survives a reload or a closed tab at any moment after it is drawn", async (t) => {
  const cases = [
    { name: "Anna", after: 0, leave: "reload" },
    { name: "Bert", after: 0, leave: "close" },
    { name: "Carl", after: 100, leave: "reload" },
    { name: "Dora", after: 300, leave: "reload" },
  ];
  // The window of the next case: a closed one is followed by a new one.
  const windows = [await session.openPage()];
  const kept = [];
  for (const { name, after: pause, leave } of cases) {
    await t.test(`${name}: ${leave} ${pause} ms after the list is drawn`, async () => {
      let window = windows.pop();
      await window.waitForScreen(`name-panel-for-${name}`, panelShown, 60);
      await window.page.click("#bildschirm");
      await window.type(name);
      await window.press("Enter", "Enter", 13);
      const entered = Date.now();
      await window.waitForScreen(`list-with-${name}`, (shown) => listShown(shown) &&
        entryShown(shown, 1, name, SCORE, true), 10, 0);
      t.diagnostic(`${name}: the list was seen ${Date.now() - entered} ms after Enter`);
      await sleep(pause);
      if (leave === "reload") {
        await window.page.reload();
      } else {
        await window.page.close();
        window = await session.openPage();
      }
      windows.push(window);
      kept.unshift(name);
      assert.deepEqual(namesIn(await window.offered("#herunterladen")), kept);
    });
  }
});
