#include "platform/shared/clock_agreement.h"

namespace platform {

ClockParts AgreeingParts(const ClockReading& dosClock, const ClockReading& realTimeClock) {
    const std::uint32_t dos = dosClock.hundredths;
    const std::uint32_t realTime = realTimeClock.hundredths;
    const std::uint32_t apart = dos > realTime ? dos - realTime : realTime - dos;
    return static_cast<ClockParts>(
        kClockRead | (dosClock.date == realTimeClock.date ? kDatePart : 0) |
        (apart <= kClockTolerance || kHundredthsPerDay - apart <= kClockTolerance ? kTimePart : 0));
}

ClockParts PartsToSet(ClockParts before, ClockParts after) {
    if (!(after & kClockRead)) return 0;
    const ClockParts agreed = before & ~kClockRead;
    return agreed & ~after ? agreed : 0;
}

}  // namespace platform
