// The memory the program occupies: its PSP and image up to the stack top,
// in the one segment it runs in.
#pragma once

#include <cstdint>

#include "platform/dos/real_mode.h"

extern "C" char __stack_top[];  // from the linker script

namespace platform::dos {

inline std::uint16_t OccupiedParagraphs() {
    return static_cast<std::uint16_t>((OwnOffset(__stack_top) + 15u) / 16);
}

}  // namespace platform::dos
