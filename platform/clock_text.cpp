#include "platform/clock_text.h"

namespace platform {
namespace {

// Writes value as count decimal digits with leading zeros.
void PutDigits(char* out, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

DateChars FormatDate(std::uint16_t year, std::uint8_t month, std::uint8_t day) {
    DateChars text{'m', 'm', '-', 'd', 'd', '-', 'y', 'y', 'y', 'y'};
    PutDigits(&text[0], month, 2);
    PutDigits(&text[3], day, 2);
    PutDigits(&text[6], year, 4);
    return text;
}

TimeChars FormatTime(std::uint32_t hundredths) {
    // Rounding the whole clock carries a rounded-up second into the
    // minutes and hours; the last half second of a day rounds to 00:00:00.
    const std::uint32_t seconds = (hundredths + 50) % kHundredthsPerDay / 100;
    TimeChars text{'h', 'h', ':', 'm', 'm', ':', 's', 's'};
    PutDigits(&text[0], seconds / 3600, 2);
    PutDigits(&text[3], seconds / 60 % 60, 2);
    PutDigits(&text[6], seconds % 60, 2);
    return text;
}

}  // namespace platform
