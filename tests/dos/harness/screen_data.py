"""TESSMORA's screens as tests/tessmora_screens.json describes them for the
scenarios and the browser tests alike: the palette, the screen sizes and
their cells, where the launcher's texts stand. Texts are code page 437."""

import json
from pathlib import Path

SCREENS = json.loads(
    (Path(__file__).resolve().parents[2] / "tessmora_screens.json").read_text(encoding="utf-8"))


def cp437(text):
    return text.encode("cp437")
