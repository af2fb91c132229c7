// Video BIOS and BIOS data queries that both the display classification
// and the mouse window need.
#pragma once

#include <cstdint>

namespace devices {

// CRTC at port 3B4h rather than 3D4h. Read afresh at every call: a mode set
// in between may change it.
bool MonochromeAddressing();

struct EgaInformation {
    bool answered = false;  // an EGA-class BIOS took the request
    bool monochromeMode = false;
    std::uint8_t switches = 0;  // configuration switch settings
};

EgaInformation QueryEgaInformation();

}  // namespace devices
