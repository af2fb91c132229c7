#include "platform/shared/clock_agreement.h"

namespace platform {

namespace {

std::uint32_t SecondOfDay(const ClockReading& reading) {
    return (reading.hours * 60u + reading.minutes) * 60u + reading.seconds;
}

}  // namespace

bool ClocksAgree(const ClockReading& dosClock, const ClockReading& realTimeClock) {
    if (dosClock.year != realTimeClock.year || dosClock.month != realTimeClock.month ||
        dosClock.day != realTimeClock.day) {
        return false;
    }
    const std::uint32_t dos = SecondOfDay(dosClock);
    const std::uint32_t realTime = SecondOfDay(realTimeClock);
    return (dos > realTime ? dos - realTime : realTime - dos) <= kClockTolerance;
}

}  // namespace platform
