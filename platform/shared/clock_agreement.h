// Whether the DOS clock kept time while a child ran, judged by the
// real-time clock of an AT-class PC. A game that drives the timer faster
// leaves the BIOS's count of ticks, and the DOS clock with it, running
// ahead; one that masks the timer's interrupt stops it.
//
// DOS takes its clock from the real-time clock when it starts, so the two
// agree. Where they agreed before the child and do not after it, the DOS
// clock strayed, and is set from the real-time clock. Where they did not
// agree before (a DOS date or time set by hand that never reached the
// real-time clock), the player's clock is left as it is.
#pragma once

#include <cstdint>

namespace platform {

// A date and a time of day by their fields, as DOS's date and time calls
// take and give them.
struct ClockReading {
    std::uint16_t year;
    std::uint8_t month;
    std::uint8_t day;
    std::uint8_t hours;
    std::uint8_t minutes;
    std::uint8_t seconds;
};

// The real-time clock counts whole seconds, and the DOS clock, which
// counts ticks of about 55 ms, drifts from it by a second or two a day.
inline constexpr std::uint32_t kClockTolerance = 5;

// Same day, and at most kClockTolerance seconds apart. Two readings on
// both sides of midnight do not agree: at worst, a DOS clock is set to the
// real time that stood a few seconds from it.
bool ClocksAgree(const ClockReading& dosClock, const ClockReading& realTimeClock);

}  // namespace platform
