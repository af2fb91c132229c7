// One window of the browser with make web's page, driven as a person
// would: keys of a German keyboard, the captured mouse, taps, clicks on
// the page's controls; and read as a person would: TESSMORA's picture
// decoded into text, the page's own texts, the files it offers.

import fs from "node:fs";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { devToolsKeys, placeKeys, pressNamed, typeGerman } from "./german_keyboard.mjs";
import { pngPixels } from "./png_pixels.mjs";
import { ScreenText } from "./screen_text.mjs";
import { nameShown } from "./tessmora_screens.mjs";

const DOS_WIDTH = 640;
const DOS_HEIGHT = 480;
const DOS_TEXT_HEIGHT = 400;
// The DOS arrow moves 0.8 pixels for a page pixel of the captured mouse
// (the page's setting at TESSMORA's pointer speed); during the name entry
// it is held to x 32..584, y 24..168.
const DOS_PIXELS_PER_PAGE_PIXEL = 0.8;
const ENTRY_WINDOW_CORNER = { x: 32, y: 24 };


// The picture back at the DOS screen's own size (640×480 graphics, 640×400
// text), from a page that shows it larger (4:3 always, a full screen, a
// phone's dense pixels): each DOS pixel covers one page pixel or more, and
// the page draws them unsmoothed, so the page pixel at the middle of each
// holds its colour.
function atDosSize(frame, width, height) {
  if (frame.width === width && frame.height === height) {
    return frame;
  }
  if (frame.width < width || frame.height < height) {
    return null;
  }
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; y++) {
    const fromY = Math.floor((y + 0.5) * frame.height / height);
    for (let x = 0; x < width; x++) {
      const fromX = Math.floor((x + 0.5) * frame.width / width);
      const from = 4 * (fromY * frame.width + fromX);
      data.set(frame.data.subarray(from, from + 4), 4 * (y * width + x));
    }
  }
  return { width, height, data };
}

export class PageUnderTest {
  constructor(page, glyphs, shots, label) {
    this.page = page;
    this.glyphs = glyphs;
    this.shots = shots;
    this.label = label;
    this.shot = 0;
    this.mouseAt = { x: 400, y: 500 };
  }

  // browser: "chromium", whose keys go over its DevTools protocol as a
  // German layout gives them, or "firefox", whose go by their places.
  async connect(browser) {
    this.keys = browser === "chromium" ? devToolsKeys(await this.page.createCDPSession()) :
      placeKeys(this.page.keyboard);
    this.movesFromCentre = browser === "firefox";
  }

  shotPath(name) {
    this.shot += 1;
    return path.join(this.shots, `${this.label}-${String(this.shot).padStart(2, "0")}-${name}.png`);
  }

  // The whole page as it looks.
  async pageShot(name) {
    await this.page.screenshot({ path: this.shotPath(`page-${name}`), fullPage: true });
  }

  // The DOS picture at its own size, or null while there is none (a new
  // game replaces the player, and its canvas, at any moment).
  async screen(name) {
    try {
      return await this.readScreen(name);
    } catch (error) {
      if (/detached|not visible|no longer/i.test(error.message)) {
        return null;
      }
      throw error;
    }
  }

  async readScreen(name) {
    const canvas = await this.page.$("#spieler canvas");
    const box = await canvas?.boundingBox();
    if (!box?.width || !box.height) {
      return null;
    }
    const [width, height] = await canvas.evaluate((element) => [element.width, element.height]);
    // Before the player's first frame the canvas holds none of DOS's.
    if (width !== DOS_WIDTH || (height !== DOS_HEIGHT && height !== DOS_TEXT_HEIGHT)) {
      return null;
    }
    const png = Buffer.from(await canvas.screenshot());
    if (name !== undefined) {
      fs.writeFileSync(this.shotPath(name), png);
    }
    return atDosSize(pngPixels(png), width, height);
  }

  // The graphics screen once it shows what is wanted; the last one read in
  // the failure's message otherwise. pause: between two looks.
  async waitForScreen(what, shown, seconds = 20, pause = 200) {
    const deadline = Date.now() + seconds * 1000;
    let last = "no screen";
    while (Date.now() < deadline) {
      const frame = await this.screen();
      if (frame !== null) {
        const text = new ScreenText(frame, this.glyphs);
        if (shown(text)) {
          await this.screen(what);
          return text;
        }
        last = text.picture();
      }
      await sleep(pause);
    }
    throw new Error(`${this.label}: ${what} did not appear in ${seconds} s; the screen read:\n${last}`);
  }

  // condition runs in the page, with args.
  async waitForPage(what, condition, seconds = 10, ...args) {
    const deadline = Date.now() + seconds * 1000;
    while (Date.now() < deadline) {
      if (await this.page.evaluate(condition, ...args)) {
        return;
      }
      await sleep(100);
    }
    await this.pageShot(`without-${what.replaceAll(" ", "-")}`);
    throw new Error(`${this.label}: the page did not show ${what} in ${seconds} s`);
  }

  // A click on one of the page's controls. A captured mouse clicks only
  // into the picture: it is let go first, as a person does with Esc.
  async clickControl(selector) {
    await this.freeMouse();
    await this.page.click(selector);
  }

  async freeMouse() {
    await this.page.evaluate(() => document.exitPointerLock());
  }

  text(selector) {
    return this.page.$eval(selector, (element) => element.textContent);
  }

  async waitForText(selector, wanted, seconds = 10) {
    await this.waitForPage(`${selector} reading ${wanted}`,
        (where, part) => document.querySelector(where)?.textContent.includes(part) ?? false,
        seconds, selector, wanted);
  }

  // The table of the list on the page: each row's cells as text.
  placesShown() {
    return this.page.$$eval("#plaetze tr", (rows) => rows.map((row) =>
      [...row.cells].map((cell) => cell.textContent)));
  }

  mouseCaptured() {
    return this.page.evaluate(() => document.pointerLockElement?.id === "bildschirm");
  }

  // Relative moves, as the page passes them on: to the corner of the entry
  // window first, where the arrow stops, then by the distance to the target.
  async moveMouseBy(dx, dy) {
    if (!this.movesFromCentre) {
      this.mouseAt = { x: this.mouseAt.x + dx, y: this.mouseAt.y + dy };
      await this.page.mouse.move(this.mouseAt.x, this.mouseAt.y);
      await sleep(100);
      return;
    }
    // Firefox holds a locked pointer in the middle of the window and
    // measures every move from there: a move goes out from the middle, in
    // steps that stay in the window, and back without a count.
    const { width, height } = this.page.viewport();
    const middle = { x: Math.floor(width / 2), y: Math.floor(height / 2) };
    const steps = Math.ceil(Math.max(Math.abs(dx) / (middle.x - 10), Math.abs(dy) / (middle.y - 10), 1));
    for (let step = 0; step < steps; step++) {
      await this.page.mouse.move(middle.x + dx / steps, middle.y + dy / steps);
      await sleep(60);
      await this.page.mouse.move(middle.x, middle.y);
      await sleep(60);
    }
    this.mouseAt = { x: this.mouseAt.x + dx, y: this.mouseAt.y + dy };
  }

  async pointAtFromCorner(target) {
    await this.moveMouseBy(700 - this.mouseAt.x, 900 - this.mouseAt.y);
    await this.moveMouseBy(-690, -890);
    await this.moveMouseBy((target.x - ENTRY_WINDOW_CORNER.x) / DOS_PIXELS_PER_PAGE_PIXEL,
        (target.y - ENTRY_WINDOW_CORNER.y) / DOS_PIXELS_PER_PAGE_PIXEL);
  }

  async pointFromTo(from, to) {
    await this.moveMouseBy((to.x - from.x) / DOS_PIXELS_PER_PAGE_PIXEL, (to.y - from.y) / DOS_PIXELS_PER_PAGE_PIXEL);
  }

  // One click, then the screen that shows it was taken: the name entry
  // takes the presses the mouse driver counts, however briefly the button
  // was down, so a click is never given twice.
  async clickFor(label, shown) {
    await this.page.mouse.down();
    await sleep(120);
    await this.page.mouse.up();
    await this.waitForScreen(label, shown, 10);
  }

  // A tap on a pixel of TESSMORA's screen, where the page shows it.
  async tapAt(dosPoint) {
    const box = await (await this.page.$("#spieler canvas")).boundingBox();
    await this.page.touchscreen.tap(box.x + (dosPoint.x + 0.5) * box.width / DOS_WIDTH,
        box.y + (dosPoint.y + 0.5) * box.height / DOS_HEIGHT);
  }

  // The page's own buttons for touch screens that can be seen now: label,
  // width and height of each.
  touchButtons() {
    return this.page.$$eval("#tasten-zum-tippen button", (buttons) => buttons.filter((button) =>
      button.checkVisibility()).map((button) => {
      const box = button.getBoundingClientRect();
      return { label: button.textContent, width: box.width, height: box.height };
    }));
  }

  // A tap on the middle of the touch button with that label.
  async tapButton(label) {
    const box = await this.page.$$eval("#tasten-zum-tippen button", (buttons, wanted) => {
      const found = buttons.find((button) => button.textContent === wanted && button.checkVisibility());
      found?.scrollIntoView({ block: "nearest" });
      const { x, y, width, height } = found?.getBoundingClientRect() ?? {};
      return found === undefined ? null : { x, y, width, height };
    }, label);
    if (box === null) {
      throw new Error(`${this.label}: no touch button "${label}" is shown`);
    }
    await this.page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }

  async type(text) {
    await typeGerman(this.keys, text, 0);
  }

  // Typed a character at a time, each seen on the name line.
  async typeName(text, shownBefore) {
    let name = shownBefore;
    for (const character of text) {
      name += character;
      await typeGerman(this.keys, character, 0);
      await this.waitForScreen(`name-${name.length}`, (shown) => nameShown(shown, name), 5);
    }
  }

  async press(code, key, windowsVirtualKeyCode) {
    await pressNamed(this.keys, code, key, windowsVirtualKeyCode);
  }

  // Esc as a browser with a window takes it: while the page holds the
  // mouse, Esc only frees the mouse and the page never sees the key.
  // Headless Chromium hands that Esc to the page instead, so it is played
  // here as the browser would.
  async pressEscape() {
    if (await this.mouseCaptured()) {
      await this.page.evaluate(() => document.exitPointerLock());
      return "freed the mouse";
    }
    await this.press("Escape", "Escape", 27);
    return "reached the page";
  }

  // The bytes a download link of the page offers.
  async offered(selector) {
    return Buffer.from(await this.page.$eval(selector, async (link) => {
      if (!link.href) {
        return [];
      }
      return [...new Uint8Array(await (await fetch(link.href)).arrayBuffer())];
    }));
  }

  // Clicks a download link and gives the bytes the browser saved. A
  // captured mouse is let go first, as a person would.
  async download(selector, downloads) {
    await this.freeMouse();
    for (const old of fs.readdirSync(downloads)) {
      fs.rmSync(path.join(downloads, old));
    }
    await this.page.click(selector);
    const saved = path.join(downloads, "FRUXOLIN.HIG");
    for (let wait = 0; wait < 50 && !fs.existsSync(saved); wait++) {
      await sleep(100);
    }
    return fs.readFileSync(saved);
  }
}
