// Which kind of display adapter the machine has, found once through the
// video BIOS, the BIOS data area and the monochrome status port.
#pragma once

#include <cstdint>

namespace devices {

// Display classes 1 to 11:
//   1 MDA, 2 Hercules, 3 CGA, 4 EGA monochrome, 5 EGA colour,
//   6 VGA under monochrome addressing, 7 VGA with analog colour display,
//   8 MCGA with analog monochrome display, 9 MCGA colour or another
//   combination, 10 EGA colour with switch bits 1 and 2 set,
//   11 VGA with analog monochrome display under colour addressing.
class DisplayClassifier {
public:
    // The first call queries the hardware; later calls return the same code
    // without touching it again.
    std::int16_t ClassifyDisplay();

private:
    std::int16_t storedCode_ = 0;
};

}  // namespace devices
