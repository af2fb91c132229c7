// The DOS mouse moves by relative steps, as on a real PC: a click into the
// picture locks the page's pointer, its moves drive the DOS arrow, and Esc
// lets it go. Absolute positions cannot work here: DOS programs set their
// own pointer range, and the DOS arrow would drift away from the page's.

// Backend steps (mickeys) per page pixel. TESSMORA asks for 20 mickeys per
// 8 pixels, so one page pixel moves its arrow 0.8 pixels.
const MICKEYS_PER_PIXEL = 2;

// Page mouse buttons to DOS buttons: the main one is left, any other right.
function dosButton(pageButton) {
  return pageButton === 0 ? 0 : 1;
}

// The player listens on the canvas inside `screen`; these listeners run
// first, in the capture phase, and keep the player's own absolute
// handling from seeing anything.
const POINTER_EVENTS = ["pointerdown", "pointermove", "pointerup", "pointercancel",
  "mousedown", "mousemove", "mouseup", "mouseleave", "touchstart", "touchmove", "touchend"];

// onLockChange hears "locked", "free" or "refused" (the browser would not
// lock the pointer).
export function capturePointer(screen, ci, onLockChange) {
  const held = new Set();
  let locked = false;

  function release() {
    for (const button of held) {
      ci.sendMouseButton(button, false);
    }
    held.clear();
  }

  function onPointer(event) {
    event.stopPropagation();
    if (!locked) {
      // The click that takes the mouse is no click in the game.
      if (event.type === "mousedown") {
        screen.focus();
        // Refusals arrive as the pointerlockerror event as well.
        screen.requestPointerLock()?.catch(() => {});
      }
      return;
    }
    // Mouse events, not pointer events: each button has its own down and up.
    if (event.type === "mousemove") {
      ci.sendMouseRelativeMotion(event.movementX * MICKEYS_PER_PIXEL,
          event.movementY * MICKEYS_PER_PIXEL);
    } else if (event.type === "mousedown") {
      const button = dosButton(event.button);
      held.add(button);
      ci.sendMouseButton(button, true);
    } else if (event.type === "mouseup") {
      const button = dosButton(event.button);
      held.delete(button);
      ci.sendMouseButton(button, false);
    }
  }

  for (const type of POINTER_EVENTS) {
    screen.addEventListener(type, onPointer, true);
  }
  document.addEventListener("pointerlockchange", () => {
    locked = document.pointerLockElement === screen;
    if (!locked) {
      release();
    }
    onLockChange(locked ? "locked" : "free");
  });
  document.addEventListener("pointerlockerror", () => onLockChange("refused"));
}
