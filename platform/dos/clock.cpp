// Clock, date and time from DOS.
#include <cstdint>

#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

namespace platform {
namespace {

constexpr std::uint32_t kHundredthsPerDay = 8'640'000;

// Writes value as count decimal digits with leading zeros.
void PutDigits(char* out, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

std::uint32_t ClockHundredths() {
    Registers regs{.ax = 0x2C00};
    dos::CallDos(regs);
    const std::uint32_t hours = regs.cx >> 8;
    const std::uint32_t minutes = regs.cx & 0xFF;
    const std::uint32_t seconds = regs.dx >> 8;
    const std::uint32_t hundredths = regs.dx & 0xFF;
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

DateChars DateText() {
    Registers regs{.ax = 0x2A00};
    dos::CallDos(regs);
    DateChars text{'m', 'm', '-', 'd', 'd', '-', 'y', 'y', 'y', 'y'};
    PutDigits(&text[0], regs.dx >> 8, 2);
    PutDigits(&text[3], regs.dx & 0xFF, 2);
    PutDigits(&text[6], regs.cx, 4);
    return text;
}

TimeChars TimeText() {
    // Rounding the whole clock carries a rounded-up second into the
    // minutes and hours; the last half second of a day rounds to 00:00:00.
    const std::uint32_t seconds = (ClockHundredths() + 50) % kHundredthsPerDay / 100;
    TimeChars text{'h', 'h', ':', 'm', 'm', ':', 's', 's'};
    PutDigits(&text[0], seconds / 3600, 2);
    PutDigits(&text[3], seconds / 60 % 60, 2);
    PutDigits(&text[6], seconds % 60, 2);
    return text;
}

}  // namespace platform
