"""The key names (key_names) that type code page 437 text on the keyboard
layout of an engine: the German one of "keyb gr 437" on DOSBox and
DOSBox-X (the Y and Z keys swap, the umlauts lie right of L and P), and
the US one of FreeDOS without KEYB, which has no key for an umlaut: a name entry clicks those
on the letter panel."""

GERMAN_UMLAUT_KEYS = {
    0x84: "apostrophe",  # a umlaut
    0x94: "semicolon",  # o umlaut
    0x81: "bracketleft",  # u umlaut
    0x8E: "shift+apostrophe",  # A umlaut
    0x99: "shift+semicolon",  # O umlaut
    0x9A: "shift+bracketleft",  # U umlaut
}


class Layout:
    def __init__(self, umlaut_keys, swapped):
        self.umlaut_keys = umlaut_keys
        self.swapped = swapped

    def key_for(self, code):
        """The key name for the character, None for an umlaut the layout
        has no key for."""
        if code in GERMAN_UMLAUT_KEYS:
            return self.umlaut_keys.get(code)
        if code == 0x20:
            return "space"
        character = chr(code)
        if not character.isascii() or not character.isalpha():
            raise ValueError(f"no key for {code:#04x} here")
        key = self.swapped.get(character.lower(), character.lower())
        return f"shift+{key}" if character.isupper() else key

    def types(self, text):
        return all(self.key_for(code) is not None for code in text)


GERMAN = Layout(GERMAN_UMLAUT_KEYS, {"y": "z", "z": "y"})
US = Layout({}, {})
