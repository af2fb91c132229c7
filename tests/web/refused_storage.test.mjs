// A browser that refuses the page's site data (cookies and storage blocked
// for every site): reading localStorage throws SecurityError there. The
// page still starts and plays, says from the start that its list lasts
// only while it is open, and offers the list of its games for download.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { namesIn, RECORD } from "./best_list_records.mjs";
import { entryShown, listShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCORE = "004711";
const ONLY_WHILE_OPEN = "die Bestenliste gilt nur, solange die Seite offen ist";

let session;

before(async () => {
  session = await openSiteSession("refused-storage", { score: SCORE, siteDataRefused: true });
});

after(async () => {
  await session?.close();
});

test("with site data refused the page plays, says its list lasts while it is open, and offers it", async () => {
  const window = await session.openPage();
  assert.equal(await window.page.evaluate(() => {
    try {
      return typeof window.localStorage;
    } catch (error) {
      return error.name;
    }
  }), "SecurityError");
  await window.waitForScreen("name-panel", panelShown, 60);
  assert.match(await window.text("#listenstand"), new RegExp(ONLY_WHILE_OPEN));

  await window.page.click("#bildschirm");
  await window.type("Ida");
  await window.press("Enter", "Enter", 13);
  await window.waitForScreen("list", (shown) => listShown(shown) && entryShown(shown, 1, "Ida", SCORE, true));
  await window.waitForText("#listenstand", "Die Bestenliste hat 1 Eintrag.");
  assert.match(await window.text("#listenstand"), new RegExp(ONLY_WHILE_OPEN));
  await window.pageShot("list-only-while-open");

  const list = await window.download("#herunterladen", session.downloads);
  assert.equal(list.length, 10 * RECORD);
  assert.deepEqual(namesIn(list), ["Ida"]);
  assert.deepEqual(session.strayRequests(), []);
  assert.deepEqual(session.pageErrors(), []);
});
