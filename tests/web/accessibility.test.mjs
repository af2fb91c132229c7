// The page as axe-core judges it, wide and on a phone, on each of
// TESSMORA's screens and with a question open: no rule broken.

import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { axeViolations } from "./accessibility.mjs";
import { listShown, panelShown } from "./tessmora_screens.mjs";
import { openSiteSession } from "./site_session.mjs";

const SCREENS = [
  { name: "wide", viewport: { width: 1280, height: 800 } },
  { name: "phone", viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
];

let session;

before(async () => {
  session = await openSiteSession("accessibility", { score: "002000" });
});

after(async () => {
  await session?.close();
});

test("axe finds no violation on the name panel, with a question open, at the list and after it", async (t) => {
  for (const { name, viewport } of SCREENS) {
    await t.test(name, async () => {
      const window = await session.openPage({ viewport, label: name });
      const { page } = window;
      await window.waitForScreen("name-panel", panelShown, 60);
      assert.deepEqual(await axeViolations(page), [], "on the name panel");
      assert.doesNotMatch(await page.$eval("#bildschirm", (element) => element.getAttribute("aria-label")),
          /Klick/, "the picture's name tells to click");
      await window.clickControl("#neues-spiel");
      await window.waitForPage("the question", () => document.getElementById("verwerfen").open);
      assert.deepEqual(await axeViolations(page), [], "with the question open");
      await window.clickControl("#verwerfen-nein");
      await page.focus("#bildschirm");
      await window.press("Enter", "Enter", 13);
      await window.waitForScreen("list", listShown);
      await window.waitForText("#listenstand", "Die Bestenliste hat");
      assert.deepEqual(await axeViolations(page), [], "at the list");
      await window.press("KeyN", "n", 78);
      await window.waitForText("#maus-hinweis", "TESSMORA ist beendet");
      assert.deepEqual(await axeViolations(page), [], "after the goodbye");
      await window.pageShot("judged");
      await page.close();
    });
  }
});
