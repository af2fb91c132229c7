// Key events as a German keyboard layout delivers them to the page: the
// place of the key (code) and the browser's key number for the German
// letter on it. Z and Y lie on the places of Y and Z; the umlauts right
// of L and P; the minus where a US keyboard has the slash.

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

async function press(session, key, modifiers) {
  const event = { code: key.code, key: key.key, windowsVirtualKeyCode: key.windowsVirtualKeyCode,
    modifiers };
  await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...event });
  await sleep(60);
  await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...event });
}

export async function typeGerman(session, text, pause) {
  for (const character of text) {
    const key = keyOf(character);
    if (key.shifted) {
      await session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...SHIFT,
        modifiers: SHIFT_MODIFIER });
    }
    await press(session, key, key.shifted ? SHIFT_MODIFIER : 0);
    if (key.shifted) {
      await session.send("Input.dispatchKeyEvent", { type: "keyUp", ...SHIFT });
    }
    await sleep(pause);
  }
}

export async function pressNamed(session, code, key, windowsVirtualKeyCode) {
  await press(session, { code, key, windowsVirtualKeyCode }, 0);
}
