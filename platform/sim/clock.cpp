// The clock and the calendar. Time passes only when the launcher looks at
// it (a clock read, a key poll, a mouse driver call), one hundredth a look,
// and when it rests until the next tick.
#include <stdexcept>

#include "platform/dos_services.h"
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

void NextDay(Pc& pc) {
    if (++pc.day <= DaysInMonth(pc.month, pc.year)) return;
    pc.day = 1;
    if (++pc.month <= 12) return;
    pc.month = 1;
    ++pc.year;
}

}  // namespace

void Pc::SetClock(std::uint32_t hundredths) {
    if (hundredths >= platform::kHundredthsPerDay)
        throw std::logic_error("a time of day past midnight");
    clock = hundredths;
}

namespace internal {

void Tick(Pc& pc) {
    ++pc.elapsed;
    if (++pc.clock == platform::kHundredthsPerDay) {
        pc.clock = 0;
        NextDay(pc);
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
            return CalendarDate{static_cast<std::uint16_t>(pc.year),
                                static_cast<std::uint8_t>(pc.month),
                                static_cast<std::uint8_t>(pc.day)};
        },
        [&pc] { return pc.clock; });
}

}  // namespace platform
