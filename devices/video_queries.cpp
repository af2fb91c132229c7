#include "devices/video_queries.h"

#include "platform/pc.h"

namespace devices {

namespace {

constexpr std::uint16_t kCrtcBaseOffset = 0x63;
constexpr std::uint8_t kMonochromeCrtc = 0xB4;

constexpr std::uint16_t kEgaInformation = 0x1200;
constexpr std::uint8_t kEgaInformationRequest = 0x10;

}  // namespace

bool MonochromeAddressing() {
    return platform::BiosDataByte(kCrtcBaseOffset) == kMonochromeCrtc;
}

EgaInformation QueryEgaInformation() {
    const platform::Registers answer =
        platform::CallVideoBios({.ax = kEgaInformation, .bx = kEgaInformationRequest});
    // A BIOS without the function leaves the request code in BL.
    return {.answered = (answer.bx & 0xFF) != kEgaInformationRequest,
            .monochromeMode = (answer.bx >> 8) != 0,
            .switches = static_cast<std::uint8_t>(answer.cx & 0xFF)};
}

}  // namespace devices
