// What TESSMORA shows on its graphics screen, and the game on its text
// screen, in rows and columns from 1.

import { SCREENS } from "./screen_data.mjs";
import { cp437, LIGHT_CYAN, LIGHT_MAGENTA, YELLOW } from "./screen_text.mjs";

const PANEL = SCREENS.panel;
export const NAME_ROW = SCREENS.name.row;
const NAME_COLUMN = SCREENS.name.column;
const SHOWN_NAME = SCREENS.name.shown;
const LIST_COLUMN = SCREENS.list.column;
const STORED_NAME = 18;

// The rows of letters lie below the panel's top border and between its
// separators; the letter of cell k stands two columns right of its
// divider, which is 4(k-1) columns right of the panel's.
export function panelShown(screen) {
  if (screen.rows() !== 30) {
    return false;
  }
  return PANEL.letters.every((letters, band) => [...letters].every(
      (letter, i) => screen.shows(PANEL.top_row + 1 + 2 * band, PANEL.column + 4 * i + 2,
          cp437(letter), LIGHT_MAGENTA))) &&
    screen.shows(NAME_ROW, 1, cp437(SCREENS.name.label), LIGHT_MAGENTA);
}

export function nameShown(screen, name) {
  return screen.shows(NAME_ROW, NAME_COLUMN, cp437(name.padEnd(SHOWN_NAME)), LIGHT_MAGENTA);
}

export function listShown(screen) {
  const { heading, replay_box: box } = SCREENS;
  return screen.rows() === 30 &&
    screen.shows(heading.row, heading.column, cp437(heading.text), LIGHT_CYAN) &&
    screen.shows(box.question_row, box.question_column, cp437(box.question), LIGHT_MAGENTA);
}

// The place's line: its number, the name as stored and, 16 columns on
// past date and time, the score; the new entry yellow.
export function entryShown(screen, place, name, score, isNew) {
  const row = SCREENS.list.first_row - 1 + place;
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
