// The picture and its hint line on the whole screen. Where the browser
// lets a page keep the keyboard in full screen (Keyboard Lock), Esc goes
// to the game there too, and only holding Esc down leaves full screen;
// elsewhere Esc leaves full screen and reaches nothing else.

export class FullScreen {
  // onChange({ on, escapeKept }) after every change.
  constructor(area, onChange) {
    this.area = area;
    this.onChange = onChange;
    this.escapeKept = false;
    document.addEventListener("fullscreenchange", () => {
      if (!this.on()) {
        this.escapeKept = false;
        navigator.keyboard?.unlock?.();
      }
      this.tell();
    });
  }

  on() {
    return document.fullscreenElement === this.area;
  }

  tell() {
    this.onChange({ on: this.on(), escapeKept: this.escapeKept });
  }

  async toggle() {
    if (this.on()) {
      await document.exitFullscreen();
      return;
    }
    await this.area.requestFullscreen({ navigationUI: "hide" });
    try {
      await navigator.keyboard.lock(["Escape"]);
      this.escapeKept = true;
    } catch {
      this.escapeKept = false;
    }
    this.tell();
  }
}
