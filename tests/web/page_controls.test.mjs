// The page's controls, used as a player would: full screen and a new game,
// the focus leaving the game and coming back, a FRUXOLIN.HIG brought in
// (a damaged one refused with the reason bestlist check gives, a good one
// taken once the player agreed, after the old one was offered), and a
// new list begun the same way.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { bestList, namesIn } from "./best_list_records.mjs";
import { BROWSER } from "./browser_session.mjs";
import { setTimeout as sleep } from "node:timers/promises";
import { entryShown, listShown, nameShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCORE = "001234";

let session;
let window;

before(async () => {
  session = await openSiteSession("controls", { score: SCORE });
  window = await session.openPage();
  await window.waitForScreen("name-panel", panelShown, 60);
});

after(async () => {
  await session?.close();
});

function hidden(selector) {
  return window.page.$eval(selector, (element) => element.hidden || !element.checkVisibility());
}

function gameHasFocus() {
  return window.page.evaluate(() => document.activeElement?.id === "bildschirm");
}

// The name line after typing, once TESSMORA shows it.
async function typeOnPanel(text, shownAfter) {
  await window.type(text);
  await window.waitForScreen(`name-${shownAfter}`, (shown) => nameShown(shown, shownAfter), 5);
}

// A game to its end: the name typed, the list shown as expected, N, the
// list kept.
async function finishGame(name, expectedNames) {
  await window.page.click("#bildschirm");
  await window.type(name);
  await window.press("Enter", "Enter", 13);
  await window.waitForScreen(`list-with-${name}`, (shown) => listShown(shown) &&
    expectedNames.every(([shownName, score], i) => entryShown(shown, i + 1, shownName, score, shownName === name)));
  await window.press("KeyN", "n", 78);
  await window.waitForPage("the list kept", (count) =>
    document.getElementById("listenstand").textContent.includes(`hat ${count} Eintr`), 10, expectedNames.length);
  await window.freeMouse();
}

// The message under the list: its kind and the colour of its frame.
function listMessage() {
  return window.page.$eval("#listen-meldung", (element) => ({ kind: element.className,
    frame: getComputedStyle(element).borderTopColor, text: element.textContent }));
}

const ERROR_RED = "rgb(255, 85, 85)";

function fixture(name, bytes) {
  const file = path.join(session.downloads, "..", name);
  fs.writeFileSync(file, bytes);
  return file;
}

// Whether the element lies wholly in the window, its text not cut either.
function inView(selector) {
  return window.page.$eval(selector, (element) => {
    const box = element.getBoundingClientRect();
    return box.height > 0 && box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight &&
      box.right <= innerWidth && element.scrollHeight <= element.clientHeight + 1;
  });
}

test("full screen keeps the picture's shape, its hint line in view and the keys, Tab included", async (t) => {
  await window.page.click("#bildschirm");
  await typeOnPanel("Ab", "Ab");
  let name = "Ab";
  for (const size of [{ width: 800, height: 600 }, { width: 1920, height: 1080 }]) {
    await t.test(`${size.width}×${size.height}`, async () => {
      await window.page.setViewport(size);
      await window.clickControl("#vollbild");
      await window.waitForPage("full screen", () => document.fullscreenElement?.id === "spielfeld");
      // Only Chromium lets the page keep Esc in full screen.
      await window.waitForText("#maus-hinweis", BROWSER === "chromium" ?
        "Vollbild: Esc geht an das Spiel; Esc lange gedrückt halten verlässt das Vollbild." :
        "Vollbild: Esc verlässt das Vollbild und erreicht das Spiel erst danach.");
      // The whole screen: the window's size where the browser makes that
      // the full screen (headless Chromium), the screen's elsewhere.
      const screenSize = await window.page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
      const box = await (await window.page.$("#spieler canvas")).boundingBox();
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `${box.width}×${box.height}`);
      assert.ok(box.width > 0.95 * screenSize.width || box.height > 0.85 * screenSize.height,
          `${box.width}×${box.height} in ${screenSize.width}×${screenSize.height}`);
      assert.equal(await inView("#maus-hinweis"), true, "the hint line is cut");
      assert.equal(await inView("#bildschirm"), true, "the picture is cut");
      for (let tab = 0; tab < 3; tab++) {
        await window.press("Tab", "Tab", 9);
      }
      assert.equal(await gameHasFocus(), true, "Tab took the focus out of the picture");
      name += "c";
      await typeOnPanel("c", name);
      await window.page.screenshot({ path: window.shotPath(`full-screen-${size.width}`) });
      await window.page.evaluate(() => document.exitFullscreen());
      await window.waitForPage("the page again", () => document.fullscreenElement === null);
    });
  }
  await window.page.setViewport({ width: 800, height: 1000 });
});

test("a new game while a name is typed asks first; agreed, it starts over", async () => {
  await window.clickControl("#neues-spiel");
  await window.waitForPage("the question", () => document.getElementById("verwerfen").open);
  assert.match(await window.text("#verwerfen"), /Die Punktzahl dieser Runde wartet noch auf ihren Namen/);
  await window.pageShot("new-game-asked");
  await window.clickControl("#verwerfen-nein");
  await sleep(1000);
  await window.page.click("#bildschirm");
  await typeOnPanel("d", "Abccd");

  await window.clickControl("#neues-spiel");
  await window.waitForPage("the question", () => document.getElementById("verwerfen").open);
  await window.clickControl("#verwerfen-ja");
  await window.waitForScreen("name-panel-of-the-new-game", (shown) => panelShown(shown) && nameShown(shown, ""), 60);
  await window.page.click("#bildschirm");
  await typeOnPanel("D", "D");
  assert.equal(await window.text("#listenstand"), "Die Bestenliste ist noch leer.");
});

test("Tab leaves the game, the page says the keys do not reach it, a click gives them back", async () => {
  await window.freeMouse();
  await window.page.click("#bildschirm");
  await window.freeMouse();
  assert.equal(await gameHasFocus(), true);
  assert.equal(await hidden("#tasten-weg"), true);
  await window.press("Tab", "Tab", 9);
  assert.equal(await gameHasFocus(), false);
  await window.waitForPage("that the keys do not reach the game", () =>
    !document.getElementById("tasten-weg").hidden);
  assert.equal(await window.page.evaluate(() => {
    const [banner, picture] = ["tasten-weg", "bildschirm"].map((id) => document.getElementById(id).getBoundingClientRect());
    return banner.bottom <= picture.top || banner.top >= picture.bottom;
  }), true, "the banner covers the picture");
  await window.type("x");
  await sleep(600);
  await window.waitForScreen("name-without-the-x", (shown) => nameShown(shown, "D"), 2);
  await window.pageShot("keys-elsewhere");

  await window.page.click("#bildschirm");
  assert.equal(await hidden("#tasten-weg"), true);
  await typeOnPanel("y", "Dy");
});

test("a damaged list brought in is refused with its reason; a good one replaces the list once agreed", async () => {
  await window.clickControl("#neues-spiel");
  await window.waitForPage("the question", () => document.getElementById("verwerfen").open);
  await window.clickControl("#verwerfen-ja");
  await window.waitForScreen("name-panel-for-Ute", (shown) => panelShown(shown) && nameShown(shown, ""), 60);
  await finishGame("Ute", [["Ute", SCORE]]);
  const stored = await window.offered("#herunterladen");
  assert.deepEqual(namesIn(stored), ["Ute"]);

  const good = bestList([{ name: "Gerda", score: "009000" }, { name: "Hans", score: "000100" }]);
  const damaged = Buffer.from(good);
  damaged.write("0012a4", 40 + 34, "latin1");
  const input = await window.page.$("#einlesen");
  await input.uploadFile(fixture("DAMAGED.HIG", damaged));
  await window.waitForText("#listen-meldung", "„DAMAGED.HIG“ wurde nicht übernommen; die Bestenliste bleibt, wie sie war.");
  assert.match(await window.text("#listen-meldung"),
      /Datensatz 2: Punktzahl „0012a4“ hat nicht sechs Ziffern; TESSMORA wertet sie als 12 Punkte/);
  assert.deepEqual(await window.offered("#herunterladen"), stored);
  assert.deepEqual(await listMessage().then(({ kind, frame }) => [kind, frame]), ["fehler", ERROR_RED]);
  await window.pageShot("damaged-list-refused");

  await window.page.$eval("#listen-meldung", (element) => element.scrollIntoView({ block: "end" }));
  const scrolled = await window.page.evaluate(() => scrollY);
  await input.uploadFile(fixture("GOOD.HIG", good));
  await window.waitForPage("the question", () => document.getElementById("ersetzen").open);
  assert.equal(await window.text("#ersetzen-frage"),
      "„GOOD.HIG“ mit 2 Einträgen ersetzt die jetzige Bestenliste mit 1 Eintrag.");
  assert.deepEqual(await window.offered("#ersetzen-herunterladen"), stored);
  await window.pageShot("replace-asked");
  await window.clickControl("#ersetzen-ja");
  await window.waitForText("#listen-meldung", "„GOOD.HIG“ ist jetzt die Bestenliste");
  assert.deepEqual(await window.offered("#herunterladen"), good);
  // The new game has the keys once it runs; the page stays where it was.
  await window.waitForPage("the new game", () => document.getElementById("laden").hidden &&
    document.activeElement?.id === "bildschirm", 60);
  assert.ok(await window.page.evaluate(() => scrollY) > scrolled / 2, "the page jumped to the top");
  assert.equal(await inView("#listen-meldung"), true, "the message is out of view");
  const { kind, frame } = await listMessage();
  assert.equal(kind, "erfolg");
  assert.notEqual(frame, ERROR_RED);
  await window.page.screenshot({ path: window.shotPath("list-brought-in") });

  await window.waitForScreen("name-panel-on-the-list-brought-in", panelShown, 60);
  await finishGame("Vera", [["Gerda", "009000"], ["Vera", SCORE], ["Hans", "000100"]]);
  assert.equal((await listMessage()).text, "", "the message outlived the next game");
  assert.deepEqual(namesIn(await window.download("#herunterladen", session.downloads)), ["Gerda", "Vera", "Hans"]);
});

test("a new list is begun only once agreed, after the old one was offered", async () => {
  const old = await window.offered("#herunterladen");
  await window.clickControl("#neue-liste");
  await window.waitForPage("the question", () => document.getElementById("ersetzen").open);
  assert.equal(await window.text("#ersetzen-frage"),
      "Eine neue, leere Liste ersetzt die jetzige Bestenliste mit 3 Einträgen.");
  assert.deepEqual(await window.offered("#ersetzen-herunterladen"), old);
  await window.clickControl("#ersetzen-nein");
  await sleep(500);
  assert.deepEqual(await window.offered("#herunterladen"), old);

  await window.clickControl("#neue-liste");
  await window.waitForPage("the question", () => document.getElementById("ersetzen").open);
  await window.clickControl("#ersetzen-ja");
  await window.waitForText("#listenstand", "Noch keine Bestenliste");
  assert.equal((await listMessage()).text, "Eine neue Bestenliste wurde begonnen; ein neues Spiel hat begonnen.");
  assert.deepEqual(await window.offered("#herunterladen"), Buffer.alloc(0));
  await window.pageShot("new-list");
  await window.waitForScreen("name-panel-on-the-new-list", panelShown, 60);
  await finishGame("Wim", [["Wim", SCORE]]);
  assert.deepEqual(namesIn(await window.offered("#herunterladen")), ["Wim"]);

  // After N a key starts the next game; its score waits for a name.
  await window.page.click("#bildschirm");
  await window.press("Space", " ", 32);
  await window.waitForScreen("name-panel-after-the-goodbye", (shown) => panelShown(shown) && nameShown(shown, ""), 30);
  await window.freeMouse();
  await typeOnPanel("X", "X");
  await window.clickControl("#neue-liste");
  await window.waitForPage("the question", () => document.getElementById("ersetzen").open);
  assert.equal(await hidden("#ersetzen-runde"), false);
  assert.match(await window.text("#ersetzen-runde"), /wartet noch auf ihren Namen/);
  await window.pageShot("new-list-asked-while-a-name-waits");
  await window.clickControl("#ersetzen-nein");
  await window.page.click("#bildschirm");
  await typeOnPanel("y", "Xy");
  assert.deepEqual(session.strayRequests(), []);
});
