// Which of TESSMORA's graphics screens a frame of the player shows: the
// letter panel, where a score waits for its name, or the saved list with
// "Noch ein Spiel ?". TESSMORA draws them in fixed places and colours; a
// screen is told by whether its own texts' colours stand in their cells.

const CELL = { width: 8, height: 16 };
export const GRAPHICS = { width: 640, height: 480 };
const LIGHT_CYAN = [85, 255, 255];
const LIGHT_MAGENTA = [255, 85, 255];

// Rows and columns from 1: the panel's top border and the "Name:" label;
// the list's heading and the question of the box under it.
const PANEL_BORDER = { row: 3, column: 5, length: 68, colour: LIGHT_MAGENTA };
const NAME_LABEL = { row: 23, column: 1, length: 5, colour: LIGHT_MAGENTA };
const LIST_HEADING = { row: 5, column: 30, length: 20, colour: LIGHT_CYAN };
const REPLAY_QUESTION = { row: 21, column: 3, length: 16, colour: LIGHT_MAGENTA };

// frame: { width, height, pixels, stride } with stride 3 (RGB) or 4 (RGBA).
function colourIn(frame, { row, column, length, colour }) {
  const { width, pixels, stride } = frame;
  const [red, green, blue] = colour;
  for (let y = (row - 1) * CELL.height; y < row * CELL.height; y++) {
    for (let x = (column - 1) * CELL.width; x < (column - 1 + length) * CELL.width; x++) {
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
  const heading = colourIn(frame, LIST_HEADING);
  if (!heading && colourIn(frame, PANEL_BORDER) && colourIn(frame, NAME_LABEL)) {
    return "panel";
  }
  if (heading && colourIn(frame, REPLAY_QUESTION)) {
    return "replay";
  }
  return "tessmora";
}
