"""The player's key names, the same on every engine ("enter", "a",
"shift+a", "semicolon"), and what each engine calls the key: the X key
name that xdotool takes for DOSBox, the GLFW key code of the emulators
package for DOSBox-X, the name of QEMU's sendkey for FreeDOS.

A name is a key's place on a US keyboard, as all three engines name keys:
a layout loaded in DOS makes the same characters of them on every engine.
A chord names its modifiers first, joined by "+"."""

from collections import namedtuple

Key = namedtuple("Key", "x glfw qemu")

MODIFIERS = {
    "shift": Key("shift", 340, "shift"),
    "ctrl": Key("ctrl", 341, "ctrl"),
    "alt": Key("alt", 342, "alt"),
}

KEYS = {
    "space": Key("space", 32, "spc"),
    "apostrophe": Key("apostrophe", 39, "apostrophe"),
    "comma": Key("comma", 44, "comma"),
    "minus": Key("minus", 45, "minus"),
    "period": Key("period", 46, "dot"),
    "slash": Key("slash", 47, "slash"),
    "semicolon": Key("semicolon", 59, "semicolon"),
    "equal": Key("equal", 61, "equal"),
    "bracketleft": Key("bracketleft", 91, "bracket_left"),
    "backslash": Key("backslash", 92, "backslash"),
    "bracketright": Key("bracketright", 93, "bracket_right"),
    "grave": Key("grave", 96, "grave_accent"),
    "escape": Key("Escape", 256, "esc"),
    "enter": Key("Return", 257, "ret"),
    "tab": Key("Tab", 258, "tab"),
    "backspace": Key("BackSpace", 259, "backspace"),
    "insert": Key("Insert", 260, "insert"),
    "delete": Key("Delete", 261, "delete"),
    "right": Key("Right", 262, "right"),
    "left": Key("Left", 263, "left"),
    "down": Key("Down", 264, "down"),
    "up": Key("Up", 265, "up"),
    "page_up": Key("Prior", 266, "pgup"),
    "page_down": Key("Next", 267, "pgdn"),
    "home": Key("Home", 268, "home"),
    "end": Key("End", 269, "end"),
    **{f"f{number}": Key(f"F{number}", 289 + number, f"f{number}") for number in range(1, 13)},
    **{letter: Key(letter, ord(letter.upper()), letter) for letter in "abcdefghijklmnopqrstuvwxyz"},
    **{digit: Key(digit, ord(digit), digit) for digit in "0123456789"},
}


def chord(name):
    """The keys of a name, modifiers first; a modifier names its own key."""
    *modifiers, key = name.split("+")
    keys = {**KEYS, **MODIFIERS}
    if any(modifier not in MODIFIERS for modifier in modifiers) or key not in keys:
        raise ValueError(f"no key named {name!r}")
    return [MODIFIERS[modifier] for modifier in modifiers] + [keys[key]]
