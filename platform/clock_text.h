// The text forms of the date and time, as the platform gives them.
#pragma once

#include <cstdint>

#include "platform/dos_services.h"

namespace platform {

// mm-dd-yyyy
DateChars FormatDate(std::uint16_t year, std::uint8_t month, std::uint8_t day);

// hh:mm:ss of a clock in hundredths since midnight, rounded to the second.
TimeChars FormatTime(std::uint32_t hundredths);

}  // namespace platform
