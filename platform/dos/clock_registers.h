// The clocks' answers in registers. DOS's date call (INT 21h AH=2Ah) gives
// the year in CX, the month in DH and the day in DL; its time call (AH=2Ch)
// the hours in CH, the minutes in CL, the seconds in DH and the hundredths
// in DL. The real-time clock of an AT-class PC answers in the same places
// in binary-coded decimal: INT 1Ah AH=04h the century in CH and the year's
// last two digits in CL, AH=02h no hundredths (DL tells daylight saving).
#pragma once

#include <cstdint>

#include "platform/pc.h"
#include "platform/shared/clock_agreement.h"

namespace platform::dos {

CalendarDate DateInRegisters(const Registers& date);
std::uint32_t HundredthsInRegisters(const Registers& time);

// The DOS clock's date.
CalendarDate DosDate();

ClockReading ReadingOfRealTimeClock(const Registers& date, const Registers& time);

}  // namespace platform::dos
