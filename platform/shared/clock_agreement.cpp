#include "platform/shared/clock_agreement.h"

namespace platform {

namespace {

constexpr std::uint32_t kSecondsPerDay = 86'400;

std::uint32_t SecondOfDay(const ClockReading& reading) {
    return (reading.hours * 60u + reading.minutes) * 60u + reading.seconds;
}

}  // namespace

ClockParts AgreeingParts(const ClockReading& dosClock, const ClockReading& realTimeClock) {
    const std::uint32_t dos = SecondOfDay(dosClock);
    const std::uint32_t realTime = SecondOfDay(realTimeClock);
    const std::uint32_t apart = dos > realTime ? dos - realTime : realTime - dos;
    const bool sameDate = dosClock.year == realTimeClock.year &&
                          dosClock.month == realTimeClock.month &&
                          dosClock.day == realTimeClock.day;
    return static_cast<ClockParts>(
        kClockRead | (sameDate ? kDatePart : 0) |
        (apart <= kClockTolerance || kSecondsPerDay - apart <= kClockTolerance ? kTimePart : 0));
}

ClockParts PartsToSet(ClockParts before, ClockParts after) {
    if (!(after & kClockRead)) return 0;
    const ClockParts agreed = before & ~kClockRead;
    return agreed & ~after ? agreed : 0;
}

}  // namespace platform
