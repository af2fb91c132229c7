// Keys through the keyboard BIOS.
#include <cstdint>

#include "platform/console.h"
#include "platform/dos/real_mode.h"

namespace platform {

KeyText PollKey() {
    Registers regs{.ax = 0x0100};
    if (dos::CallInterrupt<0x16>(regs) & dos::kZeroFlag) {
        return {};
    }
    regs = {.ax = 0x0000};
    dos::CallInterrupt<0x16>(regs);
    const auto ascii = static_cast<std::uint8_t>(regs.ax);
    const auto scan = static_cast<std::uint8_t>(regs.ax >> 8);
    KeyText key;
    // Enhanced keyboards mark their own cursor block with E0h instead of
    // NUL; a typed character E0h comes with scan code 0.
    if (ascii == 0 || (ascii == 0xE0 && scan != 0)) {
        key.bytes[1] = static_cast<char>(scan);
        key.length = 2;
    } else {
        key.bytes[0] = static_cast<char>(ascii);
        key.length = 1;
    }
    return key;
}

}  // namespace platform
