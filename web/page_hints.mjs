// The line under the picture: what the mouse and Esc do right now.

import { TESSMORA_SCREENS } from "./game_screens.mjs";

const MOUSE = {
  loading: "",
  game: "Während des Spiels bleibt die Maus frei: die Pfeiltasten bewegen den Korb, Esc beendet die Runde.",
  free: "Ein Klick ins Bild gibt die Maus an TESSMORA (dieser Klick wählt nichts); danach wählt ein Klick " +
    "Buchstaben oder „Ja“ und „Nein“. Auf einem Touchscreen wählt ein Tippen.",
  locked: "Die Maus steuert den Pfeil. Esc gibt sie wieder frei.",
  lockedEscapeKept: "Die Maus steuert den Pfeil. Esc lange gedrückt halten gibt sie frei.",
  refused: "Der Browser gibt die Maus nicht an das Spiel; der Name lässt sich mit der Tastatur eingeben.",
  goodbye: "TESSMORA ist beendet. Eine Taste, ein Klick oder ein Tippen ins Bild startet ein neues Spiel.",
};

const FULL_SCREEN = {
  escapeKept: "Vollbild: Esc geht an das Spiel; Esc lange gedrückt halten verlässt das Vollbild.",
  escapeTaken: "Vollbild: Esc verlässt das Vollbild und erreicht das Spiel erst danach.",
};

// screen: "loading", "game" (a text screen), "goodbye" (TESSMORA has
// ended) or one of TESSMORA's graphics screens; pointer: "free", "locked"
// or "refused"; fullScreen: { on, escapeKept }.
export function pageHint({ screen, pointer, fullScreen }) {
  let mouse = MOUSE[screen] ?? "";
  if (TESSMORA_SCREENS.has(screen)) {
    mouse = pointer === "locked" && fullScreen.on && fullScreen.escapeKept ? MOUSE.lockedEscapeKept :
      MOUSE[pointer];
  }
  if (!fullScreen.on) {
    return mouse;
  }
  return `${fullScreen.escapeKept ? FULL_SCREEN.escapeKept : FULL_SCREEN.escapeTaken} ${mouse}`.trim();
}
