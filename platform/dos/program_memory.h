// The memory the program occupies, in the one segment it runs in: its PSP
// and image up to the stack top, of which the PSP and the resident part
// stay while a child runs (see com_program.ld).
#pragma once

#include <cstdint>

#include "platform/dos/environment_lookup.h"
#include "platform/dos/real_mode.h"

// From the linker script: counts of paragraphs, as the addresses of symbols,
// so that each is one constant in the code.
extern "C" char __resident_paragraphs[];
extern "C" char __occupied_paragraphs[];

namespace platform::dos {

inline std::uint16_t OccupiedParagraphs() {
    return OwnOffset(__occupied_paragraphs);
}

// What the program keeps while a child runs: the resident part, when it
// can read the rest back from its file (programFile, the offset of its
// path in the environment); else all of it.
inline std::uint16_t KeptParagraphs(std::uint16_t programFile) {
    if (programFile == kNotInEnvironment) return OccupiedParagraphs();
    return OwnOffset(__resident_paragraphs);
}

}  // namespace platform::dos
