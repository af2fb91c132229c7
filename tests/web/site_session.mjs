// Everything a browser test of make web's page stands on: the site built
// and served as make web serves it, the traps that catch any request
// leaving the machine, Chromium and a browser context whose pages are the
// windows of one browser. Screenshots go to build/web-test/screens/NAME/
// (NAME-firefox/ for Firefox).

import fs from "node:fs";
import path from "node:path";

import { BROWSER, startBrowser, startContext } from "./browser_session.mjs";
import { engineGlyphs } from "./engine_font.mjs";
import { PageUnderTest } from "./page_under_test.mjs";
import { BUILD, buildSite, serveSite } from "./test_site.mjs";
import { startTrap } from "./trap_proxy.mjs";

// score: the demo game leaves it at once (undefined: the game is played);
// siteDataRefused: the browser stores nothing for any site.
export async function openSiteSession(test, { score, siteDataRefused = false } = {}) {
  const name = BROWSER === "chromium" ? test : `${test}-${BROWSER}`;
  const folder = path.join(BUILD, "web-test", name);
  const shots = path.join(BUILD, "web-test", "screens", name);
  fs.rmSync(shots, { recursive: true, force: true });
  fs.mkdirSync(shots, { recursive: true });
  const glyphs = await engineGlyphs();
  buildSite(path.join(folder, "site"), score);
  const site = await serveSite(path.join(folder, "site"));
  const browserTrap = await startTrap();
  const pageTrap = await startTrap();
  const stopAll = async (browser) => {
    await browser?.close();
    site.stop();
    await browserTrap.stop();
    await pageTrap.stop();
  };
  const downloads = path.join(folder, "downloads");
  let browser;
  let context;
  try {
    browser = await startBrowser(folder, browserTrap, { siteDataRefused });
    context = await startContext(browser, pageTrap, downloads);
  } catch (error) {
    // The test ends here: nothing it started may outlive it.
    await stopAll(browser);
    throw error;
  }
  const origin = new URL(site.url).origin;
  const requests = [];
  const errors = [];
  const windows = [];
  let pages = 0;

  return {
    site,
    downloads,
    shots,
    // A new window of the browser, showing the page. viewport: puppeteer's
    // viewport for it (a phone's, say).
    async openPage({ viewport, label } = {}) {
      pages += 1;
      const page = await context.newPage();
      if (viewport !== undefined) {
        await page.setViewport(viewport);
      }
      page.on("request", (request) => requests.push(request.url()));
      page.on("console", (message) => {
        if (message.type() === "error") {
          errors.push(`${message.text()} at ${JSON.stringify(message.stackTrace())}`);
        }
      });
      page.on("pageerror", (error) => errors.push(`${error.message} (uncaught)`));
      const tested = new PageUnderTest(page, glyphs, shots, label ?? `window${pages}`);
      await tested.connect(BROWSER);
      await page.goto(site.url);
      windows.push(tested);
      return tested;
    },
    // The windows opened so far, in their order.
    windows() {
      return windows;
    },
    // Every address asked for that is not the site's own.
    strayRequests() {
      return [...requests.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith("blob:") &&
        !url.startsWith("data:")), ...pageTrap.tried];
    },
    // The errors the pages reported on their consoles, or left uncaught.
    pageErrors() {
      return errors;
    },
    close: () => stopAll(browser),
  };
}
