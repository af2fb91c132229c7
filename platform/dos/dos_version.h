// What INT 21h AX=3000h tells of DOS: its version and its kernel's maker.
#pragma once

#include <cstdint>

#include "platform/dos/real_mode.h"

namespace platform::dos {

// Four bytes, not three: a structure of four comes back from a call in a
// register.
struct alignas(4) DosVersion {
    std::uint8_t major;
    std::uint8_t minor;
    std::uint8_t oemNumber;
};

inline DosVersion QueryDosVersion() {
    const Registers regs = DosAnswer({.ax = DosAx(DOS_GET_VERSION)});
    return {static_cast<std::uint8_t>(regs.ax), static_cast<std::uint8_t>(regs.ax >> 8),
            static_cast<std::uint8_t>(regs.bx >> 8)};
}

}  // namespace platform::dos
