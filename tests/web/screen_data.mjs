// TESSMORA's screens as tests/tessmora_screens.json describes them for the
// browser tests and the scenarios alike: the palette, the cells, where the
// launcher's texts stand.

import fs from "node:fs";

export const SCREENS = JSON.parse(fs.readFileSync(new URL("../tessmora_screens.json", import.meta.url), "utf8"));
