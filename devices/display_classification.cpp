#include "devices/display_classification.h"

#include "devices/video_queries.h"
#include "platform/pc.h"

namespace devices {

namespace {

constexpr std::uint16_t kMonochromeStatusPort = 0x3BA;
constexpr std::uint8_t kRetraceBit = 0x80;
constexpr int kRetraceSamples = 32768;

constexpr std::uint16_t kReadDisplayCombination = 0x1A00;
constexpr std::uint8_t kDisplayCombinationAnswered = 0x1A;
// A BIOS without the call leaves AL as it was asked with.
constexpr std::uint8_t kDisplayCombinationUntouched = 0x00;
constexpr std::uint8_t kVgaMonochromeDisplayCode = 0x07;
constexpr std::uint8_t kVgaColourDisplayCode = 0x08;
constexpr std::uint8_t kMcgaMonochromeDisplayCode = 0x0B;
constexpr std::uint8_t kSwitchBits = 0x06;

constexpr std::uint8_t LowByte(std::uint16_t word) {
    return word & 0xFF;
}

// A Hercules card toggles bit 7 of its status port with the vertical
// retrace; a plain MDA leaves it steady.
bool RetraceBitToggles() {
    const std::uint8_t first = platform::ReadPort(kMonochromeStatusPort) & kRetraceBit;
    for (int read = 0; read < kRetraceSamples; ++read) {
        if ((platform::ReadPort(kMonochromeStatusPort) & kRetraceBit) != first) return true;
    }
    return false;
}

platform::Registers ReadDisplayCombination() {
    return platform::CallVideoBios({.ax = kReadDisplayCombination});
}

}  // namespace

DisplayClass ClassifyDisplay() {
    using enum DisplayClass;
    if (MonochromeAddressing() && RetraceBitToggles()) return Hercules;

    const platform::Registers combination = ReadDisplayCombination();
    if (LowByte(combination.ax) == kDisplayCombinationAnswered) {
        const std::uint8_t active = LowByte(combination.bx);
        if (active == kVgaMonochromeDisplayCode) {
            return MonochromeAddressing() ? VgaMonochromeAddressing
                                          : VgaAnalogMonochromeColourAddressing;
        }
        if (active == kVgaColourDisplayCode) {
            return MonochromeAddressing() ? VgaMonochromeAddressing : VgaAnalogColour;
        }
    }

    // An EGA in monochrome mode with both switch bits set is left to the
    // tests below.
    const EgaInformation ega = QueryEgaInformation();
    if (ega.answered) {
        if ((ega.switches & kSwitchBits) != kSwitchBits)
            return ega.monochromeMode ? EgaMonochrome : EgaColour;
        if (!ega.monochromeMode) return EgaColourBothSwitches;
    }

    if (MonochromeAddressing()) return Mda;

    const platform::Registers second = ReadDisplayCombination();
    if (LowByte(second.ax) == kDisplayCombinationUntouched) return Cga;
    return LowByte(second.bx) == kMcgaMonochromeDisplayCode ? McgaAnalogMonochrome : McgaOrOther;
}

}  // namespace devices
