// Which kind of display adapter the machine has, found once through the
// video BIOS, the BIOS data area and the monochrome status port.
#pragma once

#include <cstdint>

namespace devices {

// The display classes, by the codes 1 to 11 they are known by.
enum class DisplayClass : std::int16_t {
    Mda = 1,
    Hercules = 2,
    Cga = 3,
    EgaMonochrome = 4,
    EgaColour = 5,
    VgaMonochromeAddressing = 6,
    VgaAnalogColour = 7,
    McgaAnalogMonochrome = 8,
    // An MCGA with a colour display, or any other combination the video
    // BIOS names.
    McgaOrOther = 9,
    // An EGA in colour mode whose switch bits 1 and 2 are both set.
    EgaColourBothSwitches = 10,
    VgaAnalogMonochromeColourAddressing = 11,
};

// Queries the hardware at every call: the launcher classifies once, at the
// start, and keeps the class for the run.
DisplayClass ClassifyDisplay();

}  // namespace devices
