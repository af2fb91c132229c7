// Buttons on the page for what TESSMORA's screens take, for a touch screen
// where its letter cells are small: the letters of the panel, "Del" and
// "O.K." while a name is entered, "Ja" and "Nein" at "Noch ein Spiel ?".
// Each sends the key that types it under "keyb gr 437".

import { pressPlace } from "./physical_keys.mjs";
import { PANEL_LETTERS } from "./tessmora_screen.mjs";
// The German keyboard's places of the characters that are not a letter at
// its own place (Y and Z are swapped), and of the signs typed with Shift.
const GERMAN_PLACES = {
  z: "KeyY", y: "KeyZ", "ä": "Quote", "ö": "Semicolon", "ü": "BracketLeft", ".": "Period",
  ",": "Comma", "-": "Slash", " ": "Space",
};
const SHIFTED_SIGNS = { "/": "Digit7", "*": "BracketRight" };

// [place, shifted] of a character of the panel.
export function germanPlace(character) {
  if (character in SHIFTED_SIGNS) {
    return [SHIFTED_SIGNS[character], true];
  }
  const lower = character.toLowerCase();
  return [GERMAN_PLACES[lower] ?? `Key${lower.toUpperCase()}`, character !== lower];
}

function button(label, name, press, wide = false) {
  const element = document.createElement("button");
  element.type = "button";
  element.classList.toggle("breit", wide);
  element.textContent = label;
  if (name !== undefined) {
    element.setAttribute("aria-label", name);
  }
  // The picture keeps the focus, and with it the keyboard's keys.
  element.addEventListener("pointerdown", (event) => event.preventDefault());
  element.addEventListener("click", press);
  return element;
}

function group(label, buttons) {
  const element = document.createElement("div");
  element.setAttribute("role", "group");
  element.setAttribute("aria-label", label);
  element.append(...buttons);
  return element;
}

export class TouchKeys {
  // host: where the buttons go; currentGame() gives the running player's
  // interface, or null.
  constructor(host, currentGame) {
    const press = (place, shifted) => () => {
      const ci = currentGame();
      if (ci !== null) {
        pressPlace(ci, place, shifted);
      }
    };
    const letters = PANEL_LETTERS.flatMap((row) => [...row].map((character) => button(
        character === " " ? "␣" : character, character === " " ? "Leerzeichen" : undefined,
        press(...germanPlace(character)))));
    this.panel = group("Buchstabentafel", [...letters, button("Del", "Del: letztes Zeichen löschen",
        press("Backspace"), true), button("O.K.", undefined, press("Enter"), true)]);
    this.replay = group("Noch ein Spiel ?", [button("Ja", undefined, press("KeyJ")),
      button("Nein", undefined, press("KeyN"))]);
    this.panel.className = "tafel";
    this.replay.className = "nochmal";
    host.append(this.panel, this.replay);
    this.show("loading");
  }

  // screen: the screen the player shows.
  show(screen) {
    this.panel.hidden = screen !== "panel";
    this.replay.hidden = screen !== "replay";
  }
}
