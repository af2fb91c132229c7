// A phone-sized window, 390 CSS pixels wide with a touch screen: the
// picture scales to the width in its 4:3 shape, the page says the game
// itself needs a keyboard, and taps act as clicks on TESSMORA's letter
// panel, its O.K. field and the "Nein" of "Noch ein Spiel ?"; buttons on
// the page, large enough for a finger, give the same; after "Nein" a tap
// starts a new game.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { entryShown, listShown, nameShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCORE = "000777";
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The middle of a letter's cell: cell k of a row has its letter at text
// column 4k + 3; the rows of letters are text rows 4, 6, 8 and 10.
const letterAt = (row, cell) => ({ x: (4 * cell + 2) * 8 + 4, y: (row - 1) * 16 + 8 });
const TAPS = [["a", letterAt(8, 1)], ["Q", letterAt(4, 17)], ["Ü", letterAt(6, 12)], ["/", letterAt(6, 16)]];
const OK_FIELD = { x: 548, y: 152 };
const NO_FIELD = { x: 223, y: 328 };

let session;

before(async () => {
  session = await openSiteSession("narrow", { score: SCORE });
});

after(async () => {
  await session?.close();
});

test("on a 390-pixel touch screen the picture fits in its shape and taps pick letters, O.K. and Nein", async (t) => {
  const window = await session.openPage({ viewport: PHONE });
  // The next test's window plays only once this one has gone.
  t.after(() => window.page.close());
  await window.waitForScreen("name-panel", panelShown, 60);
  const box = await (await window.page.$("#spieler canvas")).boundingBox();
  assert.ok(box.x >= 0 && box.x + box.width <= PHONE.width && box.width > 0.9 * PHONE.width,
      `the picture stands at ${box.x}, ${box.width} wide`);
  assert.ok(Math.abs(box.height / box.width - 3 / 4) < 0.01, `${box.width}×${box.height}`);
  assert.ok(await window.page.evaluate((width) => document.documentElement.scrollWidth <= width, PHONE.width),
      "the page is wider than the window");
  assert.match(await window.text("#tastatur-noetig"), /Das Spiel selbst braucht eine Tastatur/);
  assert.equal(await window.page.$eval("#tastatur-noetig", (element) => element.checkVisibility()), true);
  await window.pageShot("phone");

  let name = "";
  for (const [letter, place] of TAPS) {
    name += letter;
    await window.tapAt(place);
    await window.waitForScreen(`tapped-${name.length}`, (shown) => nameShown(shown, name), 5);
  }
  assert.equal(await window.mouseCaptured(), false);
  await window.tapAt(OK_FIELD);
  await window.waitForScreen("list", listShown);
  await window.waitForText("#listenstand", "Die Bestenliste hat 1 Eintrag ");

  await window.tapAt(NO_FIELD);
  await window.waitForScreen("goodbye", (shown) => shown.rows() === 25 &&
    shown.picture().includes("Auf Wiedersehen! Eine Taste startet ein neues Spiel."));
  await window.waitForText("#maus-hinweis", "TESSMORA ist beendet. Eine Taste, ein Klick oder ein Tippen ins Bild " +
    "startet ein neues Spiel.");
  await window.pageShot("phone-after-nein");
  await window.tapAt({ x: 320, y: 200 });
  await window.waitForScreen("name-panel-after-the-tap", (shown) => panelShown(shown) && nameShown(shown, ""), 30);
  assert.deepEqual(session.strayRequests(), []);
});

test("on the phone, buttons of a finger's size give the panel's letters, Del, O.K., Ja and Nein", async () => {
  const window = await session.openPage({ viewport: PHONE, label: "buttons" });
  await window.waitForScreen("name-panel", panelShown, 60);
  const panelButtons = await window.touchButtons();
  assert.equal(panelButtons.length, 66);
  assert.deepEqual(panelButtons.filter(({ width, height }) => width < 24 || height < 24), []);
  await window.pageShot("phone-panel-buttons");
  let name = "";
  for (const [label, shownAfter] of [["Z", "Z"], ["ö", "Zö"], ["/", "Zö/"], ["*", "Zö/*"], ["Del", "Zö/"],
    ["␣", "Zö/ "], ["Ä", "Zö/ Ä"], ["y", "Zö/ Äy"]]) {
    await window.tapButton(label);
    name = shownAfter;
    await window.waitForScreen(`button-${name.length}`, (shown) => nameShown(shown, name), 5);
  }
  await window.tapButton("O.K.");
  await window.waitForScreen("list", (shown) => listShown(shown) && entryShown(shown, 1, name, SCORE, true));
  assert.deepEqual((await window.touchButtons()).map(({ label }) => label), ["Ja", "Nein"]);
  await window.tapButton("Ja");
  await window.waitForScreen("name-panel-again", (shown) => panelShown(shown) && nameShown(shown, ""), 30);
  await window.tapButton("O.K.");
  await window.waitForScreen("list-again", (shown) => listShown(shown) && entryShown(shown, 2, name, SCORE, false));
  await window.tapButton("Nein");
  await window.waitForText("#maus-hinweis", "TESSMORA ist beendet");
  assert.deepEqual(await window.touchButtons(), []);
});
