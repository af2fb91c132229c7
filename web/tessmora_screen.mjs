// Which of TESSMORA's graphics screens a frame of the player shows: the
// letter panel, where a score waits for its name, or the saved list with
// "Noch ein Spiel ?". TESSMORA draws them in fixed places and colours
// (tessmora_screens.json, which the tests read the screens by too); a
// screen is told by whether its own texts' colours stand in their cells.

import SCREENS from "./tessmora_screens.json" with { type: "json" };

export const GRAPHICS = SCREENS.layouts.find((layout) => layout.rows === 30);
const colour = (name) => SCREENS.palette[SCREENS.colours[name]];
const { panel, name, heading, replay_box: replayBox } = SCREENS;

// Rows and columns from 1: the panel's top border and the "Name:" label;
// the list's heading and the question of the box under it.
const PANEL_BORDER = { row: panel.top_row, column: panel.column, length: 4 * panel.letters[0].length,
  colour: colour("light_magenta") };
const NAME_LABEL = { row: name.row, column: 1, length: name.label.trim().length, colour: colour("light_magenta") };
const LIST_HEADING = { row: heading.row, column: heading.column, length: heading.text.length,
  colour: colour("light_cyan") };
const REPLAY_QUESTION = { row: replayBox.question_row, column: replayBox.question_column,
  length: replayBox.question.length, colour: colour("light_magenta") };

// frame: { width, pixels, stride } with stride 3 (RGB) or 4 (RGBA).
function colourIn(frame, { row, column, length, colour: [red, green, blue] }) {
  const { width, pixels, stride } = frame;
  const cellWidth = GRAPHICS.cell_width;
  for (let y = (row - 1) * SCREENS.cell_height; y < row * SCREENS.cell_height; y++) {
    for (let x = (column - 1) * cellWidth; x < (column - 1 + length) * cellWidth; x++) {
      const at = stride * (y * width + x);
      if (pixels[at] === red && pixels[at + 1] === green && pixels[at + 2] === blue) {
        return true;
      }
    }
  }
  return false;
}

// "panel", "replay" (the list and its question) or "tessmora" (another
// of its graphics screens) for a frame of the graphics mode.
export function tessmoraScreen(frame) {
  const headingShown = colourIn(frame, LIST_HEADING);
  if (!headingShown && colourIn(frame, PANEL_BORDER) && colourIn(frame, NAME_LABEL)) {
    return "panel";
  }
  if (headingShown && colourIn(frame, REPLAY_QUESTION)) {
    return "replay";
  }
  return "tessmora";
}

// The letters of the panel, row by row; the last row ends in the blank
// cell, which types a space.
export const PANEL_LETTERS = panel.letters.map((row, i) => i === panel.letters.length - 1 ? `${row} ` : row);
