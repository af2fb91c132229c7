#include "game/dos/pc_access.h"

#include <array>

#include "platform/console.h"
#include "platform/dos/real_mode.h"

namespace fruxolin::dos {

namespace {

using platform::Registers;
using platform::dos::CallDos;
using platform::dos::CallInterrupt;
using platform::dos::FarReadByte;
using platform::dos::FarReadWord;
using platform::dos::FarWriteByte;
using platform::dos::OwnOffset;
using platform::dos::OwnSegment;

constexpr std::uint16_t kColourTextSegment = 0xB800;
constexpr std::uint16_t kBiosDataSegment = 0x0040;
constexpr std::uint16_t kTimerCountOffset = 0x006C;
constexpr std::uint16_t kEnvironmentSegmentOffset = 0x2C;  // in the PSP

constexpr std::uint8_t kScanLeft = 0x4B;
constexpr std::uint8_t kScanRight = 0x4D;
constexpr char kEscape = 0x1B;

void SetCursorLines(std::uint16_t lines) {
    Registers regs{.ax = 0x0100, .cx = lines};
    CallInterrupt<0x10>(regs);
}

// Room for a generous environment; what lies beyond is not looked at.
std::array<char, 1024> environmentCopy;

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

std::span<const char> EnvironmentBlock() {
    const std::uint16_t segment = FarReadWord(OwnSegment(), kEnvironmentSegmentOffset);
    for (std::uint16_t i = 0; i < environmentCopy.size(); ++i) {
        environmentCopy[i] = static_cast<char>(FarReadByte(segment, i));
    }
    return environmentCopy;
}

void WriteTextFile(std::string_view name, std::string_view text) {
    std::array<char, 80> path{};  // DOS wants the name ended by NUL
    if (name.size() >= path.size()) return;
    for (std::size_t i = 0; i < name.size(); ++i) path[i] = name[i];

    Registers create{.ax = 0x3C00, .cx = 0, .dx = OwnOffset(path.data())};
    if (CallDos(create) & platform::dos::kCarryFlag) return;
    const std::uint16_t handle = create.ax;
    Registers write{.ax = 0x4000,
                    .bx = handle,
                    .cx = static_cast<std::uint16_t>(text.size()),
                    .dx = OwnOffset(text.data())};
    CallDos(write);
    Registers close{.ax = 0x3E00, .bx = handle};
    CallDos(close);
}

}  // namespace fruxolin::dos
