// The display adapter: its video BIOS, its bytes in the BIOS data area and
// the status port of the monochrome adapters.
#include <stdexcept>

#include "platform/pc.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

// Models what a program can ask of a display adapter. The factory functions describe adapters as
// sets of bytes and flags, the richer ones starting from a simpler one. VideoBios, BiosDataByte
// and ReadPort then answer from the adapter stored in the machine and count their uses in it. A
// BIOS query the adapter does not know leaves the registers unchanged, whereas a function or port
// outside the model throws.
constexpr std::uint8_t kVideoVector = 0x10;
constexpr std::uint8_t kMonochromeAddressing = 0xB4;
constexpr std::uint8_t kColourAddressing = 0xD4;
constexpr std::uint16_t kMonochromeStatusPort = 0x3BA;
constexpr std::uint8_t kVgaAnalogMonochrome = 0x07;
constexpr std::uint8_t kVgaAnalogColour = 0x08;
constexpr std::uint8_t kMcgaAnalogMonochrome = 0x0B;
constexpr std::uint8_t kMcgaAnalogColour = 0x0C;
constexpr std::uint8_t kEgaMemory256K = 0x03;
// Switch settings that EGA-class BIOSes in DOSBox report.
constexpr std::uint8_t kVgaSwitches = 0x09;

std::uint8_t High(std::uint16_t word) {
    return static_cast<std::uint8_t>(word >> 8);
}
std::uint8_t Low(std::uint16_t word) {
    return static_cast<std::uint8_t>(word);
}
// The shift binds tighter than the or, so Word(1, 3) is 0x0103.
std::uint16_t Word(std::uint8_t high, std::uint8_t low) {
    return static_cast<std::uint16_t>(high << 8 | low);
}

}  // namespace

DisplayAdapter DisplayAdapter::Mda() {
    DisplayAdapter adapter;
    adapter.crtcByte = kMonochromeAddressing;
    return adapter;
}

// Differs from the MDA in its status port alone, so a program has to watch ReadPort to tell them
// apart.
DisplayAdapter DisplayAdapter::Hercules() {
    DisplayAdapter adapter = Mda();
    adapter.statusBit7Toggles = true;
    // DOSBox's Hercules shows its retrace change after about this many reads.
    adapter.toggleAfterReads = 14;
    return adapter;
}

DisplayAdapter DisplayAdapter::Cga() {
    DisplayAdapter adapter;
    adapter.crtcByte = kColourAddressing;
    return adapter;
}

// The monochrome choice sets both the addressing byte and the flag in the EGA query's answer, so
// the two agree.
DisplayAdapter DisplayAdapter::Ega(bool monochrome, std::uint8_t switches) {
    DisplayAdapter adapter;
    adapter.crtcByte = monochrome ? kMonochromeAddressing : kColourAddressing;
    adapter.answersEgaInformation = true;
    adapter.egaMonochrome = monochrome ? 1 : 0;
    adapter.egaSwitches = switches;
    return adapter;
}

// The display type and the addressing are separate choices: a colour display may run with
// monochrome addressing.
DisplayAdapter DisplayAdapter::Vga(bool analogColourDisplay, bool monochromeAddressing) {
    DisplayAdapter adapter = Ega(monochromeAddressing, kVgaSwitches);
    adapter.answersDisplayCombination = true;
    adapter.activeDisplayCode = analogColourDisplay ? kVgaAnalogColour : kVgaAnalogMonochrome;
    return adapter;
}

DisplayAdapter DisplayAdapter::Mcga(bool analogColourDisplay) {
    // The MCGA BIOS knows the display combination but not the EGA query.
    DisplayAdapter adapter = Cga();
    adapter.answersDisplayCombination = true;
    adapter.activeDisplayCode = analogColourDisplay ? kMcgaAnalogColour : kMcgaAnalogMonochrome;
    return adapter;
}

namespace internal {

platform::Registers VideoBios(Pc& pc, platform::Registers in) {
    const sim::DisplayAdapter& adapter = pc.adapter;
    sim::internal::CallVector(pc, sim::kVideoVector);
    // Counted after the vector call and before the function is chosen, so queries the adapter
    // ignores count too.
    ++pc.adapter.videoBiosCalls;
    // Starting from a copy is what makes an unknown query visible: the caller finds its own values
    // still there.
    platform::Registers out = in;
    if (in.ax == 0x1A00) {
        if (adapter.answersDisplayCombination) {
            // AX becomes 0x1A1A; the low byte 0x1A tells the caller that the function exists.
            out.ax = sim::Word(sim::High(in.ax), 0x1A);
            out.bx = sim::Word(0, adapter.activeDisplayCode);  // no second display
        }
    } else if (sim::High(in.ax) == 0x12 && sim::Low(in.bx) == 0x10) {
        if (adapter.answersEgaInformation) {
            // BL changes from the 0x10 passed in to 0x03. An adapter without this query leaves
            // 0x10 there.
            out.bx = sim::Word(adapter.egaMonochrome, sim::kEgaMemory256K);
            out.cx = sim::Word(0, adapter.egaSwitches);
        }
    } else if (sim::High(in.ax) == 0x0F) {
        // Columns go in the high byte and the mode in the low one: 80 columns and mode number 3
        // give 0x5003.
        out.ax = sim::Word(static_cast<std::uint8_t>(pc.biosColumns.value_or(80)),
                           sim::internal::VideoModeNumber(pc.screen.mode));
        out.bx = sim::Word(0, sim::Low(in.bx));  // page 0
    } else {
        // Mode sets belong to the console, which keeps the screen's cells.
        throw std::logic_error("video BIOS function not modelled");
    }
    return out;
}

std::uint8_t BiosDataByte(Pc& pc, std::uint16_t offset) {
    ++pc.adapter.biosDataReads;
    switch (offset) {
        case 0x63: return pc.adapter.crtcByte;
        // The byte holds the number of the last row, so 25 rows read as 24. A set biosRows
        // overrides the screen's own count.
        case 0x84: return static_cast<std::uint8_t>(pc.biosRows.value_or(pc.screen.rows) - 1);
        default: return sim::internal::ByteAt(pc, 0x400u + offset);
    }
}

std::uint8_t ReadPort(Pc& pc, std::uint16_t port) {
    DisplayAdapter& adapter = pc.adapter;
    if (port != sim::kMonochromeStatusPort) throw std::logic_error("port not modelled");
    if (adapter.toggleAfterReads == 0) throw std::logic_error("toggleAfterReads counts from 1");
    std::uint32_t read = ++adapter.portReads;
    // With toggleAfterReads at 14, reads 1 to 14 give a clear bit, 15 to 28 a set one, and 29 a
    // clear one again. Subtracting 1 makes the first stretch full length.
    bool bit7 = adapter.statusBit7Toggles && (read - 1) / adapter.toggleAfterReads % 2 == 1;
    return bit7 ? 0x80 : 0x00;
}

}  // namespace internal
}  // namespace sim
