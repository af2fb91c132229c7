// Keys through the keyboard BIOS.
#include <cstdint>

#include "platform/console.h"
#include "platform/dos/real_mode.h"

namespace platform {
namespace {

constexpr std::uint8_t kKeyboardInterrupt = 0x16;
// Keyboard BIOS functions, by the number that goes in AH.
constexpr std::uint16_t kPeekKey = 0x0100;
constexpr std::uint16_t kTakeKey = 0x0000;
// What enhanced keyboards put in AL for a key of their own cursor block.
constexpr std::uint8_t kEnhancedKeyMark = 0xE0;

}  // namespace

KeyText PollKey() {
    Registers regs{.ax = kPeekKey};
    if (dos::CallInterrupt<kKeyboardInterrupt>(regs) & dos::kZeroFlag) {
        return {};
    }
    regs = {.ax = kTakeKey};
    dos::CallInterrupt<kKeyboardInterrupt>(regs);
    const auto ascii = static_cast<std::uint8_t>(regs.ax);
    const auto scan = static_cast<std::uint8_t>(regs.ax >> 8);
    KeyText key;
    // Enhanced keyboards mark their own cursor block with E0h instead of
    // NUL; a typed character E0h comes with scan code 0.
    if (ascii == 0 || (ascii == kEnhancedKeyMark && scan != 0)) {
        key.bytes[1] = static_cast<char>(scan);
        key.length = 2;
    } else {
        key.bytes[0] = static_cast<char>(ascii);
        key.length = 1;
    }
    return key;
}

}  // namespace platform
