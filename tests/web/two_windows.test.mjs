// Two windows of one browser with the page, saving in turn. One game runs
// at a time: the second window says that the first one plays and offers
// to take over; taking over keeps what the first one saved. No entry is
// lost, and every window offers the list that is stored.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { namesIn } from "./best_list_records.mjs";
import { entryShown, listShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCORE = "000500";

let session;

before(async () => {
  session = await openSiteSession("two-windows", { score: SCORE });
});

after(async () => {
  await session?.close();
});

// The window's game: a name typed, the list shown with the names expected
// (equal scores: the newest on top), the list kept.
async function playAs(window, name, namesShown) {
  await window.page.bringToFront();
  await window.waitForScreen(`name-panel-for-${name}`, panelShown, 60);
  await window.page.click("#bildschirm");
  await window.type(name);
  await window.press("Enter", "Enter", 13);
  await window.waitForScreen(`list-with-${name}`, (shown) => listShown(shown) &&
    namesShown.every((shownName, i) => entryShown(shown, i + 1, shownName, SCORE, i === 0)));
  await window.waitForText("#listenstand", `Die Bestenliste hat ${namesShown.length} Eintr`);
}

async function takeOver(window, from) {
  await window.page.bringToFront();
  await window.clickControl("#hier-spielen");
  await from.waitForText("#anderes-fenster-text", "läuft jetzt in einem anderen Fenster");
  await from.pageShot("given-away");
}

test("two windows saving in turn lose no entry, and both offer the stored list", async () => {
  const first = await session.openPage({ label: "first" });
  await playAs(first, "Anna", ["Anna"]);

  const second = await session.openPage({ label: "second" });
  await second.waitForText("#anderes-fenster-text", "läuft schon in einem anderen Fenster");
  assert.equal(await second.page.$eval("#anderes-fenster", (element) => element.hidden), false);
  assert.deepEqual(namesIn(await second.offered("#herunterladen")), ["Anna"]);
  await second.pageShot("another-window-plays");

  await takeOver(second, first);
  await playAs(second, "Bert", ["Bert", "Anna"]);
  assert.deepEqual(namesIn(await first.offered("#herunterladen")), ["Bert", "Anna"]);

  await takeOver(first, second);
  await playAs(first, "Carl", ["Carl", "Bert", "Anna"]);
  assert.deepEqual(namesIn(await second.offered("#herunterladen")), ["Carl", "Bert", "Anna"]);
  assert.deepEqual(namesIn(await first.download("#herunterladen", session.downloads)),
      ["Carl", "Bert", "Anna"]);
  assert.deepEqual(session.strayRequests(), []);
});

test("a score that waits for its name when another window takes the game is said to be dropped, in both", async () => {
  const [first, second] = session.windows();
  await first.page.bringToFront();
  await first.page.click("#bildschirm");
  await first.press("KeyJ", "j", 74);
  await first.waitForScreen("name-panel-for-Dirk", panelShown, 60);
  await first.type("Dirk");
  await takeOver(second, first);
  assert.match(await first.text("#anderes-fenster-text"),
      /Die Punktzahl der Runde, die auf ihren Namen wartete, wurde nicht eingetragen\./);
  await second.waitForText("#spiel-meldung", "Im anderen Fenster wartete eine Punktzahl auf ihren Namen. " +
    "Sie wurde nicht eingetragen.");
  await second.pageShot("told-of-the-dropped-score");
  assert.deepEqual(namesIn(await second.offered("#herunterladen")), ["Carl", "Bert", "Anna"]);
});
