"""X key names that type code page 437 text into DOSBox and DOSBox-X under
"keyb gr 437" (German layout: the Y and Z keys swap, the umlauts lie right
of L and P)."""

UMLAUT_KEYS = {
    0x84: "apostrophe",  # a umlaut
    0x94: "semicolon",  # o umlaut
    0x81: "bracketleft",  # u umlaut
    0x8E: "shift+apostrophe",  # A umlaut
    0x99: "shift+semicolon",  # O umlaut
    0x9A: "shift+bracketleft",  # U umlaut
}
SWAPPED = {"y": "z", "z": "y"}


def key_for(code):
    if code in UMLAUT_KEYS:
        return UMLAUT_KEYS[code]
    if code == 0x20:
        return "space"
    character = chr(code)
    if not character.isascii() or not character.isalpha():
        raise ValueError(f"no key for {code:#04x} here")
    key = SWAPPED.get(character.lower(), character.lower())
    return f"shift+{key}" if character.isupper() else key
