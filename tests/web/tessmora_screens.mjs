// What TESSMORA shows on its graphics screen, and the game on its text
// screen, in rows and columns from 1.

import { cp437, LIGHT_CYAN, LIGHT_MAGENTA, YELLOW } from "./screen_text.mjs";

const PANEL_ROWS = { 4: "ABCDEFGHIJKLMNOPQ", 6: "RSTUVWXYZÄÖÜ.,-/*", 8: "abcdefghijklmnopq",
  10: "rstuvwxyzäöü" };
export const NAME_ROW = 23;
const NAME_COLUMN = 7;
const SHOWN_NAME = 20;
const LIST_COLUMN = 18;
const STORED_NAME = 18;

// The letter of cell k stands two columns right of its divider in 4k+1.
export function panelShown(screen) {
  if (screen.rows() !== 30) {
    return false;
  }
  return Object.entries(PANEL_ROWS).every(([row, letters]) => [...letters].every(
      (letter, i) => screen.shows(Number(row), 4 * (i + 1) + 3, cp437(letter), LIGHT_MAGENTA))) &&
    screen.shows(NAME_ROW, 1, cp437("Name: "), LIGHT_MAGENTA);
}

export function nameShown(screen, name) {
  return screen.shows(NAME_ROW, NAME_COLUMN, cp437(name.padEnd(SHOWN_NAME)), LIGHT_MAGENTA);
}

export function listShown(screen) {
  return screen.rows() === 30 && screen.shows(5, 30, cp437("Bestenliste FRUXOLIN"), LIGHT_CYAN) &&
    screen.shows(21, 3, cp437("Noch ein Spiel ?"), LIGHT_MAGENTA);
}

// The place's line: its number, the name as stored and, 16 columns on
// past date and time, the score; the new entry yellow.
export function entryShown(screen, place, name, score, isNew) {
  const row = 6 + place;
  const colour = isNew ? YELLOW : LIGHT_MAGENTA;
  const lead = `${String(place).padStart(2)}. ${name.slice(0, STORED_NAME).padEnd(STORED_NAME)} `;
  return screen.shows(row, LIST_COLUMN, cp437(lead), colour) &&
    screen.shows(row, LIST_COLUMN + lead.length + 15, cp437(score), colour);
}

// The game's title, which waits for a key to begin the round.
export function gameTitleShown(screen) {
  return screen.rows() === 25 && screen.line(3).includes("F R U X O L I N");
}

// The box at the end of a round, with its score.
export function roundEndShown(screen) {
  return screen.rows() === 25 && screen.line(10).includes("Spielende!");
}
