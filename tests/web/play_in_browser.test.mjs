// make web's page in headless Chromium, played as a person would: a round
// whose score reaches the list, a name typed on a German keyboard and
// clicked with the captured mouse, the list, N; a reload that keeps the
// list; the list downloaded as the file. Every request stays on 127.0.0.1.

import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { after, before, test } from "node:test";

import { startBrowser, startPage } from "./browser_session.mjs";
import { engineGlyphs } from "./engine_font.mjs";
import { pressNamed, typeGerman } from "./german_keyboard.mjs";
import { pngPixels } from "./png_pixels.mjs";
import { ScreenText, cp437 } from "./screen_text.mjs";
import { entryShown, listShown, nameShown, panelShown } from "./tessmora_screens.mjs";
import { BUILD, buildSite, serveSite } from "./test_site.mjs";
import { startTrap } from "./trap_proxy.mjs";

const SCORE = "001234";
const CLICKED = "J";
const TYPED = "ürgen Zöy-Meyer";
const NAME = CLICKED + TYPED;
const RECORD = 40;
const PLACES = 10;
const FOLDER = path.join(BUILD, "web-test");
const SHOTS = path.join(FOLDER, "screens");
const DOWNLOADS = path.join(FOLDER, "downloads");
// The DOS arrow moves 0.8 pixels for a page pixel (the page's setting at
// TESSMORA's pointer speed); during the name entry it is held to x 32..584,
// y 24..168.
const DOS_PIXELS_PER_PAGE_PIXEL = 0.8;
const ENTRY_WINDOW_CORNER = { x: 32, y: 24 };
const CELL_J = { x: 32 * 10 + 20, y: 56 };
const OK_FIELD = { x: 548, y: 152 };

let glyphs;
let browserTrap;
let pageTrap;
let site;
let browser;
let page;
let keys;
let shot = 0;
const requests = [];

const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The player's picture, or null before the player has made it.
async function screen(name) {
  const canvas = await page.$("#spieler canvas");
  const box = await canvas?.boundingBox();
  if (!box?.width || !box.height) {
    return null;
  }
  const png = Buffer.from(await canvas.screenshot());
  if (name !== undefined) {
    shot += 1;
    fs.writeFileSync(path.join(SHOTS, `${String(shot).padStart(2, "0")}-${name}.png`), png);
  }
  return pngPixels(png);
}

// The graphics screen once it shows what is wanted; the last one read in
// the failure's message otherwise.
async function waitForScreen(what, shown, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  let last = "no graphics screen";
  while (Date.now() < deadline) {
    const frame = await screen();
    if (frame?.width === 640 && frame.height === 480) {
      const text = new ScreenText(frame, glyphs);
      if (shown(text)) {
        await screen(what);
        return text;
      }
      last = text.picture();
    }
    await sleep(200);
  }
  throw new Error(`${what} did not appear in ${seconds} s; the screen read:\n${last}`);
}

async function waitForPage(what, condition, seconds = 10) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (await page.evaluate(condition)) {
      return;
    }
    await sleep(100);
  }
  await screen(`without-${what.replaceAll(" ", "-")}`);
  throw new Error(`the page did not show ${what} in ${seconds} s`);
}

// Relative moves, as the page passes them on: to the corner of the entry
// window first, where the arrow stops, then by the distance to the target.
let mouseAt = { x: 400, y: 500 };
async function moveMouseBy(dx, dy) {
  mouseAt = { x: mouseAt.x + dx, y: mouseAt.y + dy };
  await page.mouse.move(mouseAt.x, mouseAt.y);
  await sleep(100);
}

async function pointAtFromCorner(target) {
  await moveMouseBy(700 - mouseAt.x, 900 - mouseAt.y);
  await moveMouseBy(-690, -890);
  await moveMouseBy((target.x - ENTRY_WINDOW_CORNER.x) / DOS_PIXELS_PER_PAGE_PIXEL,
      (target.y - ENTRY_WINDOW_CORNER.y) / DOS_PIXELS_PER_PAGE_PIXEL);
}

// Shorter than TESSMORA's 0.2 s between two inputs, so that one press
// never counts twice; repeated until the screen shows it was taken.
async function clickUntil(what, shown) {
  for (let attempt = 0; attempt < 10; attempt++) {
    await page.mouse.down();
    await sleep(120);
    await page.mouse.up();
    await sleep(400);
    const frame = await screen(`click-${attempt}`);
    if (frame?.width === 640 && frame.height === 480 && shown(new ScreenText(frame, glyphs))) {
      return;
    }
  }
  throw new Error(`a click did not reach ${what}`);
}

async function typeName(text, shownBefore) {
  let name = shownBefore;
  for (const character of text) {
    name += character;
    await typeGerman(keys, character, 0);
    await waitForScreen(`name-${name.length}`, (shown) => nameShown(shown, name), 5);
  }
}

function expectRecord(record, name, score, started, ended) {
  const text = Buffer.from(record).toString("latin1");
  assert.equal(text.slice(0, 19), Buffer.from(cp437(name.padEnd(18) + " ")).toString("latin1"));
  assert.equal(text.slice(33), ` ${score}`);
  const stamp = (moment) => `${String(moment.getDate()).padStart(2, "0")}.` +
    `${String(moment.getMonth() + 1).padStart(2, "0")}.${String(moment.getFullYear() % 100).padStart(2, "0")}`;
  assert.ok([stamp(started), stamp(ended)].includes(text.slice(19, 27)), text);
  const [hours, minutes] = text.slice(28, 33).split(":").map(Number);
  const minute = new Date(started);
  minute.setHours(hours, minutes, 0, 0);
  assert.ok(minute >= new Date(started.getTime() - 60000) && minute <= ended, text);
}

before(async () => {
  fs.mkdirSync(SHOTS, { recursive: true });
  for (const old of fs.readdirSync(SHOTS)) {
    fs.rmSync(path.join(SHOTS, old));
  }
  glyphs = await engineGlyphs();
  buildSite(path.join(FOLDER, "site"), SCORE);
  site = await serveSite(path.join(FOLDER, "site"));
  browserTrap = await startTrap();
  pageTrap = await startTrap();
  browser = await startBrowser(FOLDER, browserTrap);
  page = await startPage(browser, pageTrap, DOWNLOADS);
  page.on("request", (request) => requests.push(request.url()));
  keys = await page.createCDPSession();
});

after(async () => {
  await browser?.close();
  site?.stop();
  await browserTrap?.stop();
  await pageTrap?.stop();
});

test("a round played in the browser keeps its name in the list over a reload", async (t) => {
  const started = new Date();
  const loading = Date.now();
  await page.goto(site.url);
  await waitForScreen("name-panel", panelShown, 60);
  t.diagnostic(`the name panel appeared ${((Date.now() - loading) / 1000).toFixed(1)} s after the page was asked for`);

  await page.click("#bildschirm");
  await waitForPage("the captured mouse", () => document.pointerLockElement?.id === "bildschirm" &&
    document.getElementById("maus-hinweis").textContent.includes("Esc gibt sie wieder frei"));
  await pointAtFromCorner(CELL_J);
  await clickUntil(`the letter ${CLICKED}`, (shown) => nameShown(shown, CLICKED));
  await typeName(TYPED, CLICKED);
  await moveMouseBy((OK_FIELD.x - CELL_J.x) / DOS_PIXELS_PER_PAGE_PIXEL,
      (OK_FIELD.y - CELL_J.y) / DOS_PIXELS_PER_PAGE_PIXEL);
  await clickUntil("O.K.", listShown);
  await waitForScreen("list", (shown) => listShown(shown) && entryShown(shown, 1, NAME, SCORE, true));

  await pressNamed(keys, "KeyN", "n", 78);
  await waitForPage("the list kept", () =>
    document.getElementById("listenstand").textContent.startsWith("Die Bestenliste hat 1 Eintrag "));
  await page.screenshot({ path: path.join(SHOTS, "page-after-the-first-game.png"), fullPage: true });

  await page.reload();
  await waitForScreen("name-panel-after-reload", panelShown, 60);
  await page.click("#bildschirm");
  await pressNamed(keys, "Enter", "Enter", 13);
  // Equal scores: the new entry goes above the older one.
  await waitForScreen("list-after-reload", (shown) => listShown(shown) &&
    entryShown(shown, 1, "", SCORE, true) && entryShown(shown, 2, NAME, SCORE, false));
  await pressNamed(keys, "KeyN", "n", 78);
  await waitForPage("the longer list kept", () =>
    document.getElementById("listenstand").textContent.startsWith("Die Bestenliste hat 2 Einträge "));
  const ended = new Date();

  await page.evaluate(() => document.exitPointerLock());
  await page.click("#herunterladen");
  const downloaded = path.join(DOWNLOADS, "FRUXOLIN.HIG");
  for (let wait = 0; wait < 50 && !fs.existsSync(downloaded); wait++) {
    await sleep(100);
  }
  const list = fs.readFileSync(downloaded);
  assert.equal(list.length, RECORD * PLACES);
  expectRecord(list.subarray(0, RECORD), "", SCORE, started, ended);
  expectRecord(list.subarray(RECORD, 2 * RECORD), NAME, SCORE, started, ended);
  assert.equal(list.subarray(2 * RECORD).toString("latin1"), " ".repeat(RECORD * (PLACES - 2)));
  await page.screenshot({ path: path.join(SHOTS, "page-at-the-end.png"), fullPage: true });

  const origin = new URL(site.url).origin;
  assert.deepEqual(requests.filter((url) => !url.startsWith(`${origin}/`) && !url.startsWith("blob:") &&
    !url.startsWith("data:")), []);
  assert.deepEqual(pageTrap.tried, []);
});
