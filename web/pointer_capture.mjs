// The DOS mouse moves by relative steps, as on a real PC: a click into the
// picture locks the page's pointer, its moves drive the DOS arrow, and Esc
// lets it go. Absolute positions cannot follow the page's pointer here:
// DOS programs set their own pointer range, and the DOS arrow would drift
// away from the page's. The mouse is taken only where TESSMORA uses it,
// on its graphics screens; while the game runs (a text screen) it stays
// free, so that Esc reaches the game instead of freeing the mouse.
//
// A tap (a touch screen or a pen) acts as a click where it lands: the
// arrow is driven into the top-left corner of TESSMORA's pointer window,
// then by the tap's distance from there, and the left button pressed.

// TESSMORA asks for 20 mickeys (the backend's relative steps) per 8 pixels.
const MICKEYS_PER_DOS_PIXEL = 20 / 8;
// One page pixel of a locked mouse moves TESSMORA's arrow 0.8 pixels.
const MICKEYS_PER_PAGE_PIXEL = 0.8 * MICKEYS_PER_DOS_PIXEL;
// The pointer windows of the letter panel and of "Noch ein Spiel ?" both
// begin there.
const WINDOW_CORNER = { x: 32, y: 24 };
const DOS_SCREEN = { width: 640, height: 480 };
// Far enough to reach the corner from anywhere on the screen.
const TO_THE_CORNER = -4 * DOS_SCREEN.width * MICKEYS_PER_DOS_PIXEL;
// The backend takes moves and buttons at its next frame; the replay
// question looks at the buttons, not at counted presses, so a tap's press
// is held over a few of its looks.
const STEP_MILLISECONDS = 60;
const TAP_HOLD_MILLISECONDS = 150;
// Farther than this between touch and release is a swipe, not a tap.
const TAP_SLOP_PIXELS = 12;
// The mouse events a browser makes up after a touch.
const AFTER_TOUCH_MILLISECONDS = 1000;

const sleep = (milliseconds) => new Promise((resolve) => {
    setTimeout(resolve, milliseconds);
});

// Page mouse buttons to DOS buttons: the main one is left, any other right.
function dosButton(pageButton) {
  return pageButton === 0 ? 0 : 1;
}

// The player listens on the canvas inside `screen`; these listeners run
// first, in the capture phase, and keep the player's own absolute
// handling from seeing anything.
const POINTER_EVENTS = ["pointerdown", "pointermove", "pointerup", "pointercancel",
  "mousedown", "mousemove", "mouseup", "mouseleave", "touchstart", "touchmove", "touchend"];

export class PointerCapture {
  // currentGame() gives the running player's interface, or null;
  // onChange(state) hears "free", "locked" or "refused" (the browser would
  // not lock the pointer).
  constructor(screen, currentGame, onChange) {
    this.screen = screen;
    this.currentGame = currentGame;
    this.onChange = onChange;
    this.held = new Set();
    this.locked = false;
    this.mouseUsed = false;
    this.touchedAt = -Infinity;
    this.tap = null;
    this.clickAction = null;
    for (const type of POINTER_EVENTS) {
      screen.addEventListener(type, (event) => this.onPointer(event), true);
    }
    document.addEventListener("pointerlockchange", () => {
      this.locked = document.pointerLockElement === screen;
      if (!this.locked) {
        this.releaseButtons();
      }
      onChange(this.locked ? "locked" : "free");
    });
    document.addEventListener("pointerlockerror", () => onChange("refused"));
  }

  // Whether the screen shown is one of TESSMORA's, where the mouse picks.
  setMouseUsed(used) {
    this.mouseUsed = used;
    if (!used && this.locked) {
      document.exitPointerLock();
    }
  }

  // action(): what a click or a tap into the picture does instead of
  // reaching the DOS mouse (null: it reaches the mouse).
  setClickAction(action) {
    this.clickAction = action;
  }

  releaseButtons() {
    for (const button of this.held) {
      this.currentGame()?.sendMouseButton(button, false);
    }
    this.held.clear();
  }

  onPointer(event) {
    event.stopPropagation();
    if (event.type.startsWith("touch")) {
      return;
    }
    if (event.type.startsWith("pointer")) {
      if (event.pointerType !== "mouse") {
        this.onTouch(event);
      }
      return;
    }
    if (event.timeStamp - this.touchedAt < AFTER_TOUCH_MILLISECONDS) {
      return;
    }
    this.onMouse(event);
  }

  onMouse(event) {
    const ci = this.currentGame();
    if (!this.locked) {
      // The click that takes the mouse is no click in the game.
      if (event.type === "mousedown") {
        this.screen.focus();
        this.clickAction?.();
        if (this.mouseUsed && ci !== null) {
          // Refusals arrive as the pointerlockerror event as well.
          this.screen.requestPointerLock()?.catch(() => {});
        }
      }
      return;
    }
    if (ci === null) {
      return;
    }
    // Mouse events, not pointer events: each button has its own down and up.
    if (event.type === "mousemove") {
      ci.sendMouseRelativeMotion(event.movementX * MICKEYS_PER_PAGE_PIXEL,
          event.movementY * MICKEYS_PER_PAGE_PIXEL);
    } else if (event.type === "mousedown") {
      const button = dosButton(event.button);
      this.held.add(button);
      ci.sendMouseButton(button, true);
    } else if (event.type === "mouseup") {
      const button = dosButton(event.button);
      this.held.delete(button);
      ci.sendMouseButton(button, false);
    }
  }

  onTouch(event) {
    this.touchedAt = event.timeStamp;
    if (event.type === "pointerdown" && event.isPrimary) {
      this.screen.focus();
      this.tap = { id: event.pointerId, x: event.clientX, y: event.clientY };
      return;
    }
    if (this.tap === null || event.pointerId !== this.tap.id) {
      return;
    }
    const moved = Math.hypot(event.clientX - this.tap.x, event.clientY - this.tap.y);
    if (event.type === "pointercancel" || moved > TAP_SLOP_PIXELS) {
      this.tap = null;
    } else if (event.type === "pointerup") {
      const { x, y } = this.tap;
      this.tap = null;
      if (this.clickAction === null) {
        this.clickAt(x, y);
      } else {
        this.clickAction();
      }
    }
  }

  // A click at a point of the page, in the DOS picture's pixels.
  async clickAt(clientX, clientY) {
    const ci = this.currentGame();
    const canvas = this.screen.querySelector("canvas");
    if (ci === null || canvas === null || !this.mouseUsed) {
      return;
    }
    const box = canvas.getBoundingClientRect();
    const x = (clientX - box.left) / box.width * DOS_SCREEN.width;
    const y = (clientY - box.top) / box.height * DOS_SCREEN.height;
    ci.sendMouseRelativeMotion(TO_THE_CORNER, TO_THE_CORNER);
    await sleep(STEP_MILLISECONDS);
    ci.sendMouseRelativeMotion((x - WINDOW_CORNER.x) * MICKEYS_PER_DOS_PIXEL,
        (y - WINDOW_CORNER.y) * MICKEYS_PER_DOS_PIXEL);
    await sleep(STEP_MILLISECONDS);
    ci.sendMouseButton(0, true);
    await sleep(TAP_HOLD_MILLISECONDS);
    ci.sendMouseButton(0, false);
  }
}
