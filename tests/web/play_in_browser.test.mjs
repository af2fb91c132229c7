// make web's page in headless Chromium, played as a person would: a round
// whose score reaches the list, a name typed on a German keyboard and
// clicked with the captured mouse, the list, N; a reload that keeps the
// list; the list downloaded as the file. Every request stays on 127.0.0.1.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { expectRecord, BLANK_RECORD, RECORD } from "./best_list_records.mjs";
import { entryShown, listShown, nameShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCORE = "001234";
const CLICKED = "J";
const TYPED = "ürgen Zöy-Meyer";
const NAME = CLICKED + TYPED;
const PLACES = 10;
const CELL_J = { x: 32 * 10 + 20, y: 56 };
const OK_FIELD = { x: 548, y: 152 };

let session;

before(async () => {
  session = await openSiteSession("round", { score: SCORE });
});

after(async () => {
  await session?.close();
});

test("a round played in the browser keeps its name in the list over a reload", async (t) => {
  const started = new Date();
  const loading = Date.now();
  const window = await session.openPage();
  const { page } = window;
  await window.waitForScreen("name-panel", panelShown, 60);
  t.diagnostic(`the name panel appeared ${((Date.now() - loading) / 1000).toFixed(1)} s after the page was asked for`);

  await page.click("#bildschirm");
  await window.waitForPage("the captured mouse", () => document.pointerLockElement?.id === "bildschirm" &&
    document.getElementById("maus-hinweis").textContent.includes("Esc gibt sie wieder frei"));
  await window.pointAtFromCorner(CELL_J);
  await window.clickFor(`letter-${CLICKED}`, (shown) => nameShown(shown, CLICKED));
  await window.typeName(TYPED, CLICKED);
  await window.pointFromTo(CELL_J, OK_FIELD);
  await window.clickFor("ok", listShown);
  await window.waitForScreen("list", (shown) => listShown(shown) && entryShown(shown, 1, NAME, SCORE, true));

  await window.press("KeyN", "n", 78);
  await window.waitForText("#listenstand", "Die Bestenliste hat 1 Eintrag ");
  const [first, ...free] = await window.placesShown();
  assert.deepEqual([first[0], first[1], first[4]], ["1.", NAME.slice(0, 18), SCORE]);
  assert.match(`${first[2]} ${first[3]}`, /^\d\d\.\d\d\.\d\d \d\d:\d\d$/);
  assert.deepEqual(free, Array.from({ length: PLACES - 1 }, (_, i) => [`${i + 2}.`, "frei"]));
  assert.equal(await window.text("#listen-heimat"), `Der Browser bewahrt die Liste für diese Adresse auf, ` +
    `${new URL(session.site.url).origin}/. Unter einer anderen Adresse, auch mit einer anderen Nummer nach dem ` +
    "Doppelpunkt, führt er eine eigene.");
  await window.pageShot("after-the-first-game");

  await page.reload();
  await window.waitForScreen("name-panel-after-reload", panelShown, 60);
  await page.click("#bildschirm");
  await window.press("Enter", "Enter", 13);
  // Equal scores: the new entry goes above the older one.
  await window.waitForScreen("list-after-reload", (shown) => listShown(shown) &&
    entryShown(shown, 1, "", SCORE, true) && entryShown(shown, 2, NAME, SCORE, false));
  await window.press("KeyN", "n", 78);
  await window.waitForText("#listenstand", "Die Bestenliste hat 2 Einträge ");
  const ended = new Date();

  const list = await window.download("#herunterladen", session.downloads);
  assert.equal(list.length, RECORD * PLACES);
  expectRecord(list.subarray(0, RECORD), "", SCORE, started, ended);
  expectRecord(list.subarray(RECORD, 2 * RECORD), NAME, SCORE, started, ended);
  assert.equal(list.subarray(2 * RECORD).toString("latin1"), BLANK_RECORD.repeat(PLACES - 2));
  await window.pageShot("at-the-end");
  assert.deepEqual(session.strayRequests(), []);
});
