// Esc ends a round of the game even when the mouse was captured before
// it: the page holds the mouse only on TESSMORA's screens, where it picks
// letters and answers, and lets it go as the game's text screen comes, so
// the browser has no captured mouse to free with that Esc. A click into
// the running game takes the keys, not the mouse.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { setTimeout as sleep } from "node:timers/promises";
import { gameTitleShown, listShown, panelShown, roundEndShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const IN_THE_GAME = "Während des Spiels bleibt die Maus frei";
// The game's box with the score takes keys after a second.
const BOX_DEAF_MILLISECONDS = 1500;

let session;
let window;

before(async () => {
  session = await openSiteSession("escape", {});
  window = await session.openPage();
});

after(async () => {
  await session?.close();
});

// A round begun, ended with Esc after a second, its box closed: then
// TESSMORA shows its list (or the name panel, should a fruit have landed
// in the basket). Without an Esc that reaches the game the round would
// go on for 90 seconds.
async function roundEndedByEscape(what) {
  await window.waitForScreen(`${what}-title`, gameTitleShown, 20);
  await window.press("Space", " ", 32);
  await sleep(1000);
  assert.equal(await window.pressEscape(), "reached the page", "Esc only freed the captured mouse");
  await window.waitForScreen(`${what}-box`, roundEndShown, 5);
  await sleep(BOX_DEAF_MILLISECONDS);
  await window.press("Enter", "Enter", 13);
  const shown = await window.waitForScreen(what, (screen) => listShown(screen) || panelShown(screen), 15);
  if (panelShown(shown)) {
    await window.press("Enter", "Enter", 13);
    await window.waitForScreen(`${what}-list`, listShown);
  }
}

test("Esc ends the round, also when the mouse was captured before it", async () => {
  await window.waitForScreen("title", gameTitleShown, 60);
  await window.page.click("#bildschirm");
  await window.freeMouse();
  await roundEndedByEscape("first-round-ended");

  await window.page.click("#bildschirm");
  await window.waitForPage("the captured mouse", () => document.pointerLockElement?.id === "bildschirm");
  await window.waitForText("#maus-hinweis", "Esc gibt sie wieder frei");
  await window.pageShot("mouse-captured-at-the-list");

  await window.press("KeyJ", "j", 74);
  await roundEndedByEscape("second-round-ended");
});

test("the mouse stays free while the game runs, and the hint says what Esc does there", async () => {
  await window.page.click("#bildschirm");
  await window.press("KeyJ", "j", 74);
  await window.waitForScreen("title-again", gameTitleShown, 20);
  await window.page.click("#bildschirm");
  assert.equal(await window.mouseCaptured(), false, "a click into the game took the mouse");
  assert.match(await window.text("#maus-hinweis"), new RegExp(`${IN_THE_GAME}.*Esc beendet die Runde`));
  await window.pageShot("the-game-with-the-mouse-free");
  assert.deepEqual(session.strayRequests(), []);
});
