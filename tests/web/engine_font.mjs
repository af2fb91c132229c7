// The 8×16 character glyphs of the DOSBox engine the page runs, read off
// the engine itself: it types every character from 20h to FFh in text
// mode, whose cells show the glyphs the graphics modes draw.

import { createRequire } from "node:module";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { fileURLToPath } from "node:url";

import { SCREENS } from "./screen_data.mjs";

const REPOSITORY = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const BACKEND = path.join(REPOSITORY, "node_modules", "emulators", "dist") + path.sep;

export const FIRST_CODE = 0x20;
const CODES_PER_LINE = 32;
const TEXT_COLUMNS = 80;
// The graphics screen's cells.
export const GLYPH_WIDTH = SCREENS.layouts.find(({ height }) => height === 480).cell_width;
export const GLYPH_HEIGHT = SCREENS.cell_height;

function characterLines() {
  const lines = [];
  for (let code = FIRST_CODE; code < 0x100; code += CODES_PER_LINE) {
    lines.push([...Array(CODES_PER_LINE).keys()].map((i) => code + i), [0x0d, 0x0a]);
  }
  return Uint8Array.from(lines.flat());
}

// The glyph's pixels as a string of 128 "0"/"1", row by row.
function glyphKey(frame, left, top) {
  let key = "";
  for (let y = top; y < top + GLYPH_HEIGHT; y++) {
    for (let x = left; x < left + GLYPH_WIDTH; x++) {
      const i = 4 * (y * frame.width + x);
      key += frame.data[i] + frame.data[i + 1] + frame.data[i + 2] > 0 ? "1" : "0";
    }
  }
  return key;
}

// Glyph keys to character codes; where two codes look alike (the blanks)
// the lower one stands for both.
export async function engineGlyphs() {
  const require = createRequire(import.meta.url);
  require(path.join(BACKEND, "emulators.js"));
  const emulators = globalThis.emulators;
  emulators.pathPrefix = BACKEND;
  globalThis.ImageData ??= class {
    constructor(data, width, height) {
      Object.assign(this, { data, width, height });
    }
  };
  const conf = ["[dosbox]", "machine=svga_s3", "[autoexec]", "@echo off", "mount c .", "c:",
    "cls", "type CHARS.TXT", ""].join("\n");
  const ci = await emulators.dosboxNode([{ path: "CHARS.TXT", contents: characterLines() }, conf]);
  try {
    const glyphs = new Map();
    const deadline = Date.now() + 20000;
    while (glyphs.size === 0 && Date.now() < deadline) {
      await sleep(200);
      const frame = await ci.screenshot();
      const cellWidth = frame.width / TEXT_COLUMNS;
      const glyphOf = (code) => glyphKey(frame, ((code - FIRST_CODE) % CODES_PER_LINE) * cellWidth,
          Math.floor((code - FIRST_CODE) / CODES_PER_LINE) * GLYPH_HEIGHT);
      // The last character typed shows that all of them are there.
      if (glyphOf(0xfe).includes("1")) {
        for (let code = FIRST_CODE; code < 0x100; code++) {
          const key = glyphOf(code);
          if (!glyphs.has(key)) {
            glyphs.set(key, code);
          }
        }
      }
    }
    if (glyphs.size === 0) {
      throw new Error("the engine showed no characters in 20 s");
    }
    return glyphs;
  } finally {
    await ci.exit();
  }
}
