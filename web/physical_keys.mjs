// Keys by their place on the keyboard (KeyboardEvent.code), as the DOSBox
// backend numbers them. DOS runs "keyb gr 437", which turns places into
// German characters, so a German keyboard types what its keys show; the
// player's own mapping goes by the letter the browser's layout reports,
// and under a German layout that would swap Y and Z twice over and put
// every umlaut on the wrong key.

const LETTERS_AND_DIGITS = {};
for (const letter of "ABCDEFGHIJKLMNOPQRSTUVWXYZ") {
  LETTERS_AND_DIGITS[`Key${letter}`] = letter.charCodeAt(0);
}
for (const digit of "0123456789") {
  LETTERS_AND_DIGITS[`Digit${digit}`] = digit.charCodeAt(0);
}

const KEY_CODES = {
  ...LETTERS_AND_DIGITS,
  Space: 32,
  Quote: 39,
  Comma: 44,
  Minus: 45,
  Period: 46,
  Slash: 47,
  Semicolon: 59,
  Equal: 61,
  BracketLeft: 91,
  Backslash: 92,
  BracketRight: 93,
  Backquote: 96,
  // The key between the left Shift and Y on a German keyboard (< > |).
  IntlBackslash: 348,
  Escape: 256,
  Enter: 257,
  // Tab is missing on purpose: it leaves the game for the page's controls.
  Backspace: 259,
  Insert: 260,
  Delete: 261,
  ArrowRight: 262,
  ArrowLeft: 263,
  ArrowDown: 264,
  ArrowUp: 265,
  PageUp: 266,
  PageDown: 267,
  Home: 268,
  End: 269,
  NumpadEnter: 335,
  CapsLock: 280,
  ShiftLeft: 340,
  ControlLeft: 341,
  AltLeft: 342,
  ShiftRight: 344,
  ControlRight: 345,
  // AltGr: with "keyb gr" it gives @, \, { and the like.
  AltRight: 346,
};

// Keys go to the game only while the picture has the focus: a focused
// button or link keeps its own keys, and Tab moves on from the picture.
export function gameHasKeys(screen) {
  return document.activeElement === screen && document.hasFocus();
}

const STEP_MILLISECONDS = 40;

// One key pressed and let go at its place (a KeyboardEvent.code), with
// Shift held around it when shifted: what a keyboard would send.
export async function pressPlace(ci, place, shifted = false) {
  const steps = [[KEY_CODES[place], true], [KEY_CODES[place], false]];
  if (shifted) {
    steps.unshift([KEY_CODES.ShiftLeft, true]);
    steps.push([KEY_CODES.ShiftLeft, false]);
  }
  for (const [code, down] of steps) {
    ci.sendKeyEvent(code, down);
    await new Promise((resolve) => {
      setTimeout(resolve, STEP_MILLISECONDS);
    });
  }
}

// currentGame() gives the running player's interface, or null; keepsTab()
// whether Tab stays with the picture (in full screen, where the page's
// controls cannot be seen).
export function forwardKeys(screen, currentGame, keepsTab) {
  const held = new Set();

  function releaseAll() {
    const ci = currentGame();
    for (const code of held) {
      ci?.sendKeyEvent(code, false);
    }
    held.clear();
  }

  function onKey(event) {
    // The player would send the key a second time, by its layout letter.
    event.stopPropagation();
    if (event.code === "Tab" && keepsTab() && gameHasKeys(screen)) {
      event.preventDefault();
      return;
    }
    const code = KEY_CODES[event.code];
    const ci = currentGame();
    if (code === undefined || ci === null || !gameHasKeys(screen)) {
      return;
    }
    event.preventDefault();
    const down = event.type === "keydown";
    // DOS repeats a held key itself.
    if (down === held.has(code)) {
      return;
    }
    if (down) {
      held.add(code);
    } else {
      held.delete(code);
    }
    ci.sendKeyEvent(code, down);
  }

  window.addEventListener("keydown", onKey, true);
  window.addEventListener("keyup", onKey, true);
  // A key held while the focus goes elsewhere is let go in DOS too.
  window.addEventListener("blur", releaseAll);
  screen.addEventListener("blur", releaseAll);
}

// onChange(true or false) whenever keys start or stop reaching the game.
export function watchKeyFocus(screen, onChange) {
  const tell = () => onChange(gameHasKeys(screen));
  for (const type of ["focus", "blur"]) {
    screen.addEventListener(type, tell);
    window.addEventListener(type, tell);
  }
  tell();
}
