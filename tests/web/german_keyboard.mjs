// Key events as a German keyboard layout delivers them to the page: the
// place of the key (code) and the browser's key number for the German
// letter on it. Z and Y lie on the places of Y and Z; the umlauts right
// of L and P; the minus where a US keyboard has the slash.
//
// Chromium takes them as they are, over its DevTools protocol; WebDriver
// BiDi (Firefox) takes a key's character and makes the place from it by
// the US layout, so there each key is sent as the US character of its
// place: the page reads only the place.

import { setTimeout as sleep } from "node:timers/promises";

const GERMAN_PLACES = {
  z: ["KeyY", 90], y: ["KeyZ", 89],
  "ü": ["BracketLeft", 186], "ö": ["Semicolon", 192], "ä": ["Quote", 222],
  "-": ["Slash", 189], " ": ["Space", 32],
};
const SHIFT = { code: "ShiftLeft", key: "Shift", windowsVirtualKeyCode: 16 };
const SHIFT_MODIFIER = 8;

function keyOf(character) {
  const lower = character.toLowerCase();
  const [code, keyCode] = GERMAN_PLACES[lower] ??
    (/^[a-z]$/.test(lower) ? [`Key${lower.toUpperCase()}`, lower.toUpperCase().charCodeAt(0)] :
      [null, null]);
  if (code === null) {
    throw new Error(`no German key for ${character} here`);
  }
  return { code, key: character, windowsVirtualKeyCode: keyCode, shifted: character !== lower };
}

// The keys of a page driven over the DevTools protocol.
export function devToolsKeys(session) {
  const send = (type, key, modifiers) => session.send("Input.dispatchKeyEvent", { type, code: key.code,
    key: key.key, windowsVirtualKeyCode: key.windowsVirtualKeyCode, modifiers });
  return {
    down: (key, modifiers) => send("rawKeyDown", key, modifiers),
    up: (key, modifiers) => send("keyUp", key, modifiers),
  };
}

// The keys of a page driven by puppeteer's keyboard, by their places.
export function placeKeys(keyboard) {
  const place = ({ code }) => code === "Space" ? " " : code;
  return {
    down: (key) => keyboard.down(place(key)),
    up: (key) => keyboard.up(place(key)),
  };
}

async function press(keys, key, modifiers) {
  await keys.down(key, modifiers);
  await sleep(60);
  await keys.up(key, modifiers);
}

export async function typeGerman(keys, text, pause) {
  for (const character of text) {
    const key = keyOf(character);
    if (key.shifted) {
      await keys.down(SHIFT, SHIFT_MODIFIER);
    }
    await press(keys, key, key.shifted ? SHIFT_MODIFIER : 0);
    if (key.shifted) {
      await keys.up(SHIFT, 0);
    }
    await sleep(pause);
  }
}

export async function pressNamed(keys, code, key, windowsVirtualKeyCode) {
  await press(keys, { code, key, windowsVirtualKeyCode }, 0);
}
