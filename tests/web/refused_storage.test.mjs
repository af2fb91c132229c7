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
  // Chromium throws at the mere reading of localStorage; Firefox with its
  // storage switched off gives none.
  assert.ok(["SecurityError", "null"].includes(await window.page.evaluate(() => {
    try {
      return String(window.localStorage);
    } catch (error) {
      return error.name;
    }
  })));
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

// A browser may store nothing for the page and still give the one-game
// lock (Firefox with its storage switched off): then the window that takes
// the game over gets the list along. Where it gives no lock (Chromium),
// each window plays alone, and says that its list lasts while it is open.
test("with site data refused a second window gets the list with the game, or plays alone and says so", async () => {
  const [first] = session.windows();
  const second = await session.openPage({ label: "second" });
  await second.waitForPage("the second window's start", () => !document.getElementById("anderes-fenster").hidden ||
    document.getElementById("laden").hidden, 60);
  if (await second.page.$eval("#anderes-fenster", (element) => element.hidden)) {
    await second.waitForScreen("name-panel-alone", panelShown, 60);
    // Before TESSMORA's empty list is read, and after.
    assert.match(await second.text("#listenstand"),
        new RegExp(`^(Noch keine Bestenliste|Die Bestenliste ist noch leer)\\. .*${ONLY_WHILE_OPEN}`));
    assert.deepEqual(namesIn(await second.offered("#herunterladen")), []);
    return;
  }
  await second.clickControl("#hier-spielen");
  await first.waitForText("#anderes-fenster-text", "läuft jetzt in einem anderen Fenster");
  await second.waitForScreen("name-panel-taken-over", panelShown, 60);
  assert.deepEqual(namesIn(await second.offered("#herunterladen")), ["Ida"]);
  await second.page.click("#bildschirm");
  await second.type("Jo");
  await second.press("Enter", "Enter", 13);
  await second.waitForScreen("list-taken-over", (shown) => listShown(shown) &&
    entryShown(shown, 1, "Jo", SCORE, true) && entryShown(shown, 2, "Ida", SCORE, false));
  assert.deepEqual(session.pageErrors(), []);
});
