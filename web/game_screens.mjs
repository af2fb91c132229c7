// Follows what the running player shows: the loading DOS (the engine's
// own start-up text), the game's text screens, TESSMORA's letter panel,
// its list with "Noch ein Spiel ?" and its other graphics screens, and the
// page's goodbye once TESSMORA has ended (the bundle's start file leaves
// the file ENDED_MARK on the drive while it waits for a key).

import { GRAPHICS, tessmoraScreen } from "./tessmora_screen.mjs";

export const ENDED_MARK = "BEENDET";
// TESSMORA's graphics screens, where the mouse picks.
export const TESSMORA_SCREENS = new Set(["panel", "replay", "tessmora"]);

// A frame of nothing but black: the start file has cleared the engine's
// own text away.
function allBlack(pixels, stride) {
  return pixels.every((value, i) => value === 0 || (stride === 4 && i % 4 === 3));
}

export class GameScreens {
  // onChange(screen) hears "game", "panel", "replay", "tessmora" or
  // "goodbye" at every change, after "loading".
  constructor(ci, onChange) {
    this.ci = ci;
    this.onChange = onChange;
    this.screen = "loading";
    this.ended = false;
    this.frameScreen = "loading";
    ci.events().onFrame((rgb, rgba) => this.onFrame(rgb ?? rgba, rgb === null ? 4 : 3));
  }

  onFrame(pixels, stride) {
    const width = this.ci.width();
    const height = this.ci.height();
    if (this.frameScreen === "loading" && height !== GRAPHICS.height && !allBlack(pixels, stride)) {
      return;
    }
    this.frameScreen = height === GRAPHICS.height ? tessmoraScreen({ width, height, pixels, stride }) : "game";
    this.tell();
  }

  // The names of the drive's files, as the list's watch reads them.
  onFiles(names) {
    this.ended = names.some((name) => name.toUpperCase() === ENDED_MARK);
    this.tell();
  }

  // Shown once the engine's own text has gone, or after a while in any case.
  stopLoading() {
    if (this.frameScreen === "loading") {
      this.frameScreen = "game";
      this.tell();
    }
  }

  tell() {
    const screen = this.frameScreen !== "game" ? this.frameScreen : this.ended ? "goodbye" : "game";
    if (screen !== this.screen) {
      this.screen = screen;
      this.onChange(screen);
    }
  }
}
