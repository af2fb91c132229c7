"""X key names, as xdotool takes them ("Return", "shift+a", "semicolon"),
as the GLFW key codes with which the emulators package presses keys.

GLFW names a key by its place on a US keyboard, as X key names of the
unshifted keys do: under "keyb gr 437" the same names type the same
German characters on both engines.
"""

SHIFT, CONTROL, ALT = 340, 341, 342

MODIFIERS = {
    "shift": SHIFT, "shift_l": SHIFT, "shift_r": 344,
    "ctrl": CONTROL, "control": CONTROL, "control_l": CONTROL, "control_r": 345,
    "alt": ALT, "alt_l": ALT, "alt_r": 346,
}

KEYS = {
    "space": 32, "apostrophe": 39, "comma": 44, "minus": 45, "period": 46, "slash": 47,
    "semicolon": 59, "equal": 61, "bracketleft": 91, "backslash": 92, "bracketright": 93,
    "grave": 96,
    "Escape": 256, "Return": 257, "Tab": 258, "BackSpace": 259, "Insert": 260, "Delete": 261,
    "Right": 262, "Left": 263, "Down": 264, "Up": 265, "Prior": 266, "Page_Up": 266,
    "Next": 267, "Page_Down": 267, "Home": 268, "End": 269, "KP_Enter": 335,
    **{f"F{number}": 289 + number for number in range(1, 13)},
}


def key_codes(name):
    """The codes to press in order (and release the other way round) for
    one X key name, modifiers first."""
    *modifiers, key = name.split("+")
    codes = []
    for modifier in modifiers:
        if modifier.lower() not in MODIFIERS:
            raise ValueError(f"no GLFW modifier for {modifier!r} in {name!r}")
        codes.append(MODIFIERS[modifier.lower()])
    if len(key) == 1 and key.isascii() and key.isalnum():
        if key.isupper():
            # An upper-case letter is X's name of the shifted key.
            codes.append(SHIFT)
        codes.append(ord(key.upper()))
    elif key in KEYS:
        codes.append(KEYS[key])
    else:
        raise ValueError(f"no GLFW key for {name!r}")
    return codes
