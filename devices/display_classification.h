// Which kind of display adapter the machine has, found once through the
// video BIOS, the BIOS data area and the monochrome status port.
#pragma once

#include <cstdint>

namespace devices {

// The display classes, 1 to 11.
namespace display_class {
inline constexpr std::int16_t kMda = 1;
inline constexpr std::int16_t kHercules = 2;
inline constexpr std::int16_t kCga = 3;
inline constexpr std::int16_t kEgaMonochrome = 4;
inline constexpr std::int16_t kEgaColour = 5;
inline constexpr std::int16_t kVgaMonochromeAddressing = 6;
inline constexpr std::int16_t kVgaAnalogColour = 7;
inline constexpr std::int16_t kMcgaAnalogMonochrome = 8;
// An MCGA with a colour display, or any other combination the video BIOS
// names.
inline constexpr std::int16_t kMcgaOrOther = 9;
// An EGA in colour mode whose switch bits 1 and 2 are both set.
inline constexpr std::int16_t kEgaColourBothSwitches = 10;
inline constexpr std::int16_t kVgaAnalogMonochromeColourAddressing = 11;
}  // namespace display_class

// Queries the hardware at every call: the launcher classifies once, at the
// start, and keeps the class for the run.
std::int16_t ClassifyDisplay();

}  // namespace devices
