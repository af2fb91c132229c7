// The clock and the calendar. Time passes only when the launcher looks at
// it (a clock read, a key poll, a mouse driver call), one hundredth a look.
#include <stdexcept>

#include "platform/dos_services.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::uint32_t kHundredthsPerDay = 8'640'000;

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

// `count` decimal digits of value, with leading zeros.
void PutDigits(char* out, std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

void Pc::SetClock(std::uint32_t hundredths) {
    if (hundredths >= kHundredthsPerDay) throw std::logic_error("a time of day past midnight");
    clock = hundredths;
}

namespace internal {

void Tick(Pc& pc) {
    ++pc.elapsed;
    if (++pc.clock == kHundredthsPerDay) {
        pc.clock = 0;
        NextDay(pc);
    }
    ApplyDueMouseInputs(pc);
    if (pc.elapsed > pc.deadline) throw Stuck{pc.clock};
}

}  // namespace internal
}  // namespace sim

namespace platform {

std::uint32_t ClockHundredths() {
    sim::Pc& pc = sim::Machine();
    std::uint32_t now = pc.clock;
    sim::internal::Tick(pc);
    return now;
}

DateChars DateText() {
    const sim::Pc& pc = sim::Machine();
    DateChars text{'0', '0', '-', '0', '0', '-', '0', '0', '0', '0'};
    sim::PutDigits(&text[0], pc.month, 2);
    sim::PutDigits(&text[3], pc.day, 2);
    sim::PutDigits(&text[6], pc.year, 4);
    return text;
}

TimeChars TimeText() {
    // Half a second and more counts as the next second; past 23:59:59.49
    // that is midnight again.
    std::uint32_t seconds = (sim::Machine().clock + 50) / 100 % 86'400;
    TimeChars text{'0', '0', ':', '0', '0', ':', '0', '0'};
    sim::PutDigits(&text[0], seconds / 3600, 2);
    sim::PutDigits(&text[3], seconds / 60 % 60, 2);
    sim::PutDigits(&text[6], seconds % 60, 2);
    return text;
}

}  // namespace platform
