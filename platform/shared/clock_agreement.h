// Whether the DOS clock kept time while a child ran, judged by the
// real-time clock of an AT-class PC. A game that drives the timer faster
// leaves the BIOS's count of ticks, and the DOS clock with it, running
// ahead; one that masks the timer's interrupt stops it.
//
// DOS takes its clock from the real-time clock when it starts, so the two
// agree, date and time; some engines keep a date of their own in the
// real-time clock, and a date or time set by hand may never reach it. So
// the two are compared before the child and after it: where a part that
// agreed before does not after, the DOS clock strayed, and each part that
// agreed before is set from the real-time clock. A part that did not agree
// is the player's, and stays.
#pragma once

#include <cstdint>

#include "platform/shared/clock_text.h"

namespace platform {

// A date and a time of day, as the launcher reads the DOS clock for a new
// entry's stamp.
struct ClockReading {
    CalendarDate date;
    std::uint32_t hundredths;  // since midnight
};

// The real-time clock counts whole seconds, and the DOS clock, which
// counts ticks of about 55 ms, drifts from it by a second or two a day.
inline constexpr std::uint32_t kClockTolerance = 5 * 100;

// Which parts of the DOS clock agree with the real-time clock, a bit each
// (the times within kClockTolerance hundredths, across midnight too), and
// kClockRead: 0 stands for a comparison without a reading of the
// real-time clock, on a PC without one, or while it did not answer.
using ClockParts = std::uint8_t;
inline constexpr ClockParts kDatePart = 0x01;
inline constexpr ClockParts kTimePart = 0x02;
inline constexpr ClockParts kClockRead = 0x04;
ClockParts AgreeingParts(const ClockReading& dosClock, const ClockReading& realTimeClock);

// The parts of the DOS clock to set from the real-time clock after the
// child, from the comparisons before it and after it.
ClockParts PartsToSet(ClockParts before, ClockParts after);

}  // namespace platform
