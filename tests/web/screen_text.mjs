// TESSMORA's 640×480 graphics screen read back as 30 rows of 80 cells, or
// the game's 640×400 text screen as 25: each cell's character code (by the
// engine's glyphs) and colour.

import { GLYPH_HEIGHT, GLYPH_WIDTH } from "./engine_font.mjs";
import { SCREENS } from "./screen_data.mjs";

// The sixteen colours as the engine draws them.
const PALETTE = SCREENS.palette;
export const LIGHT_CYAN = SCREENS.colours.light_cyan;
export const LIGHT_MAGENTA = SCREENS.colours.light_magenta;
export const YELLOW = SCREENS.colours.yellow;
const BLANK = 0x20;

// Code page 437 codes of a text with the German letters TESSMORA uses.
const UMLAUTS = { "ä": 0x84, "ö": 0x94, "ü": 0x81, "Ä": 0x8e, "Ö": 0x99, "Ü": 0x9a };
export function cp437(text) {
  return [...text].map((character) => UMLAUTS[character] ?? character.charCodeAt(0));
}

function colourIndex(data, i) {
  return PALETTE.findIndex(([r, g, b]) => data[i] === r && data[i + 1] === g && data[i + 2] === b);
}

export class ScreenText {
  constructor(frame, glyphs) {
    if (frame.width !== 640 || (frame.height !== 480 && frame.height !== 400)) {
      throw new Error(`a ${frame.width}×${frame.height} picture is no screen read here`);
    }
    this.frame = frame;
    this.glyphs = glyphs;
  }

  // { code, colour } of the cell (rows and columns from 1); code null where
  // no glyph matches (under the mouse arrow), colour null on a blank. The
  // background is black where the cell has black, as on all of TESSMORA's
  // screens; a cell without black (the game's coloured bars and boxes)
  // has the colour it shows most as its background.
  cell(row, column) {
    const { width, data } = this.frame;
    const colours = [];
    for (let y = (row - 1) * GLYPH_HEIGHT; y < row * GLYPH_HEIGHT; y++) {
      for (let x = (column - 1) * GLYPH_WIDTH; x < column * GLYPH_WIDTH; x++) {
        colours.push(colourIndex(data, 4 * (y * width + x)));
      }
    }
    const mostFirst = (counted) => [...counted].sort((a, b) => b[1] - a[1]).map(([colour]) => colour);
    const all = new Map();
    for (const colour of colours) {
      all.set(colour, (all.get(colour) ?? 0) + 1);
    }
    const background = all.has(0) ? 0 : mostFirst(all)[0];
    all.delete(background);
    const code = this.glyphs.get(colours.map((colour) => colour === background ? "0" : "1").join("")) ?? null;
    return { code, colour: all.size === 0 ? null : mostFirst(all)[0] };
  }

  codes(row, column, length) {
    return [...Array(length).keys()].map((i) => this.cell(row, column + i).code);
  }

  // The text stands there, in that colour. The mouse arrow covers at most
  // four cells; those may be unreadable.
  shows(row, column, codes, colour) {
    let covered = 0;
    for (let i = 0; i < codes.length; i++) {
      const found = this.cell(row, column + i);
      if (found.code === null) {
        covered += 1;
      } else if (found.code !== codes[i] || (codes[i] !== BLANK && found.colour !== colour)) {
        return false;
      }
    }
    return covered <= 4;
  }

  rows() {
    return this.frame.height / GLYPH_HEIGHT;
  }

  // A row as text: "?" where no glyph matches, "·" for a code above 7Eh.
  line(row) {
    return this.codes(row, 1, 80).map((code) => code === null ? "?" :
      code < 0x7f ? String.fromCharCode(code) : "·").join("").trimEnd();
  }

  // The readable rows as text, for a failure's report.
  picture() {
    return Array.from({ length: this.rows() }, (_, i) => this.line(i + 1)).join("\n");
  }
}
