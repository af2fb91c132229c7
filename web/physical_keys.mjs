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
  Tab: 258,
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

// Keys go to the game while it has the focus (or nothing on the page has
// it); a focused link keeps its own keys.
export function forwardKeys(ci, screen) {
  const held = new Set();
  const gameHasFocus = () => document.activeElement === screen ||
    document.activeElement === document.body;

  function onKey(event) {
    // The player would send the key a second time, by its layout letter.
    event.stopPropagation();
    const code = KEY_CODES[event.code];
    if (code === undefined || !gameHasFocus()) {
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
  window.addEventListener("blur", () => {
    for (const code of held) {
      ci.sendKeyEvent(code, false);
    }
    held.clear();
  });
}
