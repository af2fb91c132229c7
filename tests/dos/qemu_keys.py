"""X key names, as xdotool takes them ("Return", "shift+a", "semicolon"),
as the key names of QEMU's sendkey ("ret", "shift-a", "semicolon").

Both name a key by its place on a US keyboard: a layout loaded in DOS
makes the same characters of them on every engine."""

MODIFIERS = {
    "shift": "shift", "shift_l": "shift", "shift_r": "shift_r",
    "ctrl": "ctrl", "control": "ctrl", "control_l": "ctrl", "control_r": "ctrl_r",
    "alt": "alt", "alt_l": "alt", "alt_r": "alt_r",
}

KEYS = {
    "space": "spc", "apostrophe": "apostrophe", "comma": "comma", "minus": "minus",
    "period": "dot", "slash": "slash", "semicolon": "semicolon", "equal": "equal",
    "bracketleft": "bracket_left", "backslash": "backslash", "bracketright": "bracket_right",
    "grave": "grave_accent",
    "Escape": "esc", "Return": "ret", "Tab": "tab", "BackSpace": "backspace",
    "Insert": "insert", "Delete": "delete", "Right": "right", "Left": "left", "Down": "down",
    "Up": "up", "Prior": "pgup", "Page_Up": "pgup", "Next": "pgdn", "Page_Down": "pgdn",
    "Home": "home", "End": "end", "KP_Enter": "kp_enter",
    **{f"F{number}": f"f{number}" for number in range(1, 13)},
}


def key_name(name):
    """sendkey's name for one X key name, modifiers first."""
    *modifiers, key = name.split("+")
    names = []
    for modifier in modifiers:
        if modifier.lower() not in MODIFIERS:
            raise ValueError(f"no QEMU modifier for {modifier!r} in {name!r}")
        names.append(MODIFIERS[modifier.lower()])
    if len(key) == 1 and key.isascii() and key.isalnum():
        if key.isupper():
            # An upper-case letter is X's name of the shifted key.
            names.append("shift")
        names.append(key.lower())
    elif key in KEYS:
        names.append(KEYS[key])
    else:
        raise ValueError(f"no QEMU key for {name!r}")
    return "-".join(names)
