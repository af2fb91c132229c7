// The memory the program occupies, in the one segment it runs in: its PSP
// and image up to the stack top, of which the PSP and the resident part
// stay while a child runs (see com_program.ld).
#pragma once

#include <cstdint>

#include "platform/dos/environment_lookup.h"
#include "platform/dos/real_mode.h"

extern "C" char __resident_end[];  // from the linker script
extern "C" char __stack_top[];

namespace platform::dos {

inline std::uint16_t OccupiedParagraphs() {
    return static_cast<std::uint16_t>((OwnOffset(__stack_top) + 15u) / 16);
}

// What the program keeps while a child runs: the resident part, when it
// can read the rest back from its file (programFile, the offset of its
// path in the environment); else all of it.
inline std::uint16_t KeptParagraphs(std::uint16_t programFile) {
    if (programFile == kNotInEnvironment) return OccupiedParagraphs();
    return static_cast<std::uint16_t>(OwnOffset(__resident_end) / 16);
}

}  // namespace platform::dos
