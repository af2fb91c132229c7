// The clock and the calendar. Time passes only when the launcher looks at
// it (a clock read, a key poll, a mouse driver call), one hundredth a look,
// and when it rests until the next tick.
#include <stdexcept>

#include "platform/dos_services.h"
#include "platform/shared/clock_agreement.h"
#include "platform/shared/clock_text.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::uint8_t kTimerVector = 0x08;
constexpr std::uint8_t kTimerTickVector = 0x1C;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void NextDay(int& day, int& month, int& year) {
    if (++day <= DaysInMonth(month, year)) return;
    day = 1;
    if (++month <= 12) return;
    month = 1;
    ++year;
}

// A clock of the day and its date, moved on by `hundredths`.
void MoveOn(std::uint32_t& clock, int& day, int& month, int& year, std::uint32_t hundredths) {
    clock += hundredths;
    for (; clock >= platform::kHundredthsPerDay; clock -= platform::kHundredthsPerDay) {
        NextDay(day, month, year);
    }
}

void MoveRealTimeClockOn(Pc& pc, std::uint32_t hundredths) {
    if (!pc.realTimeClock) return;
    Pc::RealTimeClock& real = *pc.realTimeClock;
    MoveOn(real.clock, real.day, real.month, real.year, hundredths);
}

}  // namespace

void Pc::SetClock(std::uint32_t hundredths) {
    if (hundredths >= platform::kHundredthsPerDay)
        throw std::logic_error("a time of day past midnight");
    clock = hundredths;
    if (realTimeClock) realTimeClock->clock = hundredths;
}

void Pc::RunTimer(std::uint32_t real, std::uint32_t dosClock) {
    elapsed += real;
    MoveRealTimeClockOn(*this, real);
    MoveOn(clock, day, month, year, dosClock);
}

namespace internal {}  // namespace internal

namespace {

platform::ClockReading Reading(std::uint32_t clock, int day, int month, int year) {
    return {{.year = static_cast<std::uint16_t>(year),
             .day = static_cast<std::uint8_t>(day),
             .month = static_cast<std::uint8_t>(month)},
            clock};
}

}  // namespace

namespace internal {

platform::ClockParts AgreeingClockParts(const Pc& pc) {
    if (!pc.realTimeClock) return 0;
    const Pc::RealTimeClock& real = *pc.realTimeClock;
    return platform::AgreeingParts(
        Reading(pc.clock, pc.day, pc.month, pc.year),
        // The real-time clock has no hundredths.
        Reading(real.clock / 100 * 100, real.day, real.month, real.year));
}

void SetDosClockParts(Pc& pc, platform::ClockParts parts) {
    const Pc::RealTimeClock& real = *pc.realTimeClock;
    // DOS is given whole seconds: the real-time clock has no hundredths.
    if (parts & platform::kTimePart) pc.clock = real.clock / 100 * 100;
    if (parts & platform::kDatePart) {
        pc.day = real.day;
        pc.month = real.month;
        pc.year = real.year;
    }
}

void Tick(Pc& pc) {
    ++pc.elapsed;
    MoveRealTimeClockOn(pc, 1);
    if (++pc.clock == platform::kHundredthsPerDay) {
        pc.clock = 0;
        NextDay(pc.day, pc.month, pc.year);
    }
    CallVector(pc, kTimerVector);
    CallVector(pc, kTimerTickVector);
    ApplyDueInputs(pc);
    if (pc.elapsed > pc.deadline) throw Stuck{pc.clock};
}

}  // namespace internal
}  // namespace sim

namespace platform {

std::uint32_t ClockHundredths() {
    sim::Pc& pc = sim::Machine();
    sim::internal::EnterDos(pc);
    std::uint32_t now = pc.clock;
    sim::internal::Tick(pc);
    return now;
}

void IdleUntilInterrupt() {
    sim::internal::Tick(sim::Machine());
}

DateAndTime DateAndTimeText() {
    sim::Pc& pc = sim::Machine();
    sim::internal::EnterDos(pc);
    // Read as the DOS platform reads it; here no time passes between.
    return DateAndTimeOfOneInstant(
        [&pc] {
            return CalendarDate{.year = static_cast<std::uint16_t>(pc.year),
                                .day = static_cast<std::uint8_t>(pc.day),
                                .month = static_cast<std::uint8_t>(pc.month)};
        },
        [&pc] { return pc.clock; });
}

}  // namespace platform
