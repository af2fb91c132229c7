#include "game/dos/pc_access.h"

#include "game/launcher_block.h"
#include "platform/console.h"
#include "platform/dos/real_mode.h"
#include "platform/pc.h"

namespace fruxolin::dos {

namespace {

using platform::Registers;
using platform::dos::CallInterrupt;
using platform::dos::FarReadWord;
using platform::dos::FarWriteByte;

constexpr std::uint16_t kColourTextSegment = 0xB800;
constexpr std::uint16_t kBiosDataSegment = 0x0040;
constexpr std::uint16_t kTimerCountOffset = 0x006C;

constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr char kEscape = 0x1B;

constexpr std::uint8_t kListOfLists = 0x52;  // INT 21h AH: ES:BX the list of lists

void SetCursorLines(std::uint16_t lines) {
    Registers regs{.ax = 0x0100, .cx = lines};
    CallInterrupt<0x10>(regs);
}

}  // namespace

void StartTextScreen() {
    Registers regs{.ax = 0x0003};
    CallInterrupt<0x10>(regs);
    SetCursorLines(0x2000);  // start line above the cell: no cursor
}

void LeaveTextScreen() {
    Registers regs{.ax = 0x0003};
    CallInterrupt<0x10>(regs);
    SetCursorLines(0x0607);
}

void Show(const TextScreen& screen) {
    std::uint16_t offset = 0;
    for (std::uint16_t cell : screen.cells()) {
        FarWriteByte(kColourTextSegment, offset++, static_cast<std::uint8_t>(cell));
        FarWriteByte(kColourTextSegment, offset++, static_cast<std::uint8_t>(cell >> 8));
    }
}

std::uint16_t TimerTicks() {
    return FarReadWord(kBiosDataSegment, kTimerCountOffset);
}

Key NextKey() {
    const platform::KeyText key = platform::PollKey();
    if (key.empty()) return Key::kNone;
    if (key.length == 2) {
        const auto scan = static_cast<std::uint8_t>(key.bytes[1]);
        if (scan == kScanLeft) return Key::kLeft;
        if (scan == kScanRight) return Key::kRight;
        return Key::kOther;
    }
    return key.bytes[0] == kEscape ? Key::kEscape : Key::kOther;
}

void DiscardKeys() {
    while (NextKey() != Key::kNone) {
    }
}

std::uint16_t FirstMemoryControlBlock() {
    std::uint16_t segment;
    asm volatile(
        "pushw %%es\n\t"
        "movb %[function], %%ah\n\t"
        "int %[vector]\n\t"
        "movw %%es:-2(%%bx), %%ax\n\t"
        "popw %%es"
        : "=a"(segment)
        : [function] "i"(kListOfLists), [vector] "i"(DOS_INTERRUPT)
        : "bx", "memory");
    return segment;
}

MemoryBlock FindLauncher(std::uint16_t ownPsp) {
    return FindLauncherBlock(ownPsp, platform::DosMajorVersion(), FirstMemoryControlBlock(),
                             [](std::uint16_t segment, std::uint16_t offset) {
                                 return platform::dos::FarReadByte(segment, offset);
                             });
}

}  // namespace fruxolin::dos
