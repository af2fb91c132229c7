// The text forms of the DOS date and time.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace platform::dos {

// mm-dd-yyyy
DateChars FormatDate(std::uint16_t year, std::uint8_t month, std::uint8_t day);

// hh:mm:ss of a clock in hundredths since midnight, rounded to the second.
TimeChars FormatTime(std::uint32_t hundredths);

}  // namespace platform::dos
