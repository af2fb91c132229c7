#include "platform/shared/clock_agreement.h"

namespace platform {

ClockParts AgreeingParts(const ClockReading& dosClock, const ClockReading& realTimeClock) {
    // How far the DOS clock is ahead, plus the tolerance, around the clock
    // face of a day: within twice the tolerance when the two agree, across
    // midnight too. Both readings lie within one day.
    const std::uint32_t ahead =
        (dosClock.hundredths + kHundredthsPerDay + kClockTolerance - realTimeClock.hundredths) %
        kHundredthsPerDay;
    return static_cast<ClockParts>(kClockRead |
                                   (dosClock.date == realTimeClock.date ? kDatePart : 0) |
                                   (ahead <= 2 * kClockTolerance ? kTimePart : 0));
}

ClockParts PartsToSet(ClockParts before, ClockParts after) {
    if (!(after & kClockRead)) return 0;
    const ClockParts agreed = before & ~kClockRead;
    return agreed & ~after ? agreed : 0;
}

}  // namespace platform
