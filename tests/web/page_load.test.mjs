// The page as it loads: the loading note stands over the picture until
// TESSMORA's own screens come, so that the engine's start-up text never
// shows, and no banner about the keys stands over it meanwhile; in a
// window of 1024×625 the line under the picture is in view.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { pngPixels } from "./png_pixels.mjs";
import { SCREENS } from "./screen_data.mjs";
import { panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

// The engine's own start-up text stands in a box of this blue.
const BLUE = SCREENS.palette[1];

let session;

before(async () => {
  session = await openSiteSession("page-load", { score: "000300" });
});

after(async () => {
  await session?.close();
});

function bluePixels(png) {
  const { data } = pngPixels(png);
  let found = 0;
  for (let i = 0; i < data.length; i += 4) {
    found += data[i] === BLUE[0] && data[i + 1] === BLUE[1] && data[i + 2] === BLUE[2] ? 1 : 0;
  }
  return found;
}

test("loading shows neither the engine's start-up text nor the keys banner; the hint line is in view", async () => {
  // Twice the pixels, so that the picture reads back at its own size.
  const window = await session.openPage({ viewport: { width: 1024, height: 625, deviceScaleFactor: 2 } });
  const { page } = window;
  const looks = [];
  const started = Date.now();
  while (Date.now() - started < 4000) {
    const [loadingShown, bannerShown] = await page.evaluate(() => [!document.getElementById("laden").hidden,
      !document.getElementById("tasten-weg").hidden]);
    const picture = await (await page.$("#bildschirm")).screenshot();
    looks.push({ at: Date.now() - started, loadingShown, bannerShown, blue: bluePixels(Buffer.from(picture)) });
  }
  const seen = looks.filter(({ blue }) => blue > 0);
  assert.deepEqual(seen, [], "the engine's start-up text showed");
  assert.deepEqual(looks.filter(({ loadingShown, bannerShown }) => loadingShown && bannerShown), []);
  assert.ok(looks.some(({ loadingShown }) => !loadingShown), "the picture never showed");
  await window.waitForScreen("name-panel", panelShown, 60);
  const hint = await page.$eval("#maus-hinweis", (element) => element.getBoundingClientRect().toJSON());
  assert.ok(hint.height > 0 && hint.bottom <= 625, `the hint line ends at ${hint.bottom}`);
  await window.pageShot("1024x625");
});
