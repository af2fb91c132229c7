// The real-time clock's answers in registers, on an AT-class PC: INT 1Ah
// AH=04h gives the century in CH, the year's last two digits in CL, the
// month in DH and the day in DL; AH=02h the hours in CH, the minutes in
// CL and the seconds in DH; all in binary-coded decimal.
#pragma once

#include "platform/pc.h"
#include "platform/shared/clock_agreement.h"

namespace platform::dos {

ClockReading ReadingOfRealTimeClock(const Registers& date, const Registers& time);

}  // namespace platform::dos
