// What INT 21h AX=3000h tells of DOS: its version.
#pragma once

#include <cstdint>

#include "platform/dos/real_mode.h"

namespace platform::dos {

struct DosVersion {
    std::uint8_t major;
    std::uint8_t minor;
};

inline DosVersion QueryDosVersion() {
    const Registers regs = DosAnswer({.ax = DosAx(DOS_GET_VERSION)});
    return {static_cast<std::uint8_t>(regs.ax), static_cast<std::uint8_t>(regs.ax >> 8)};
}

}  // namespace platform::dos
