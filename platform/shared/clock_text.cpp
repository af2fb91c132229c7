#include "platform/shared/clock_text.h"

namespace platform {
namespace {

constexpr std::uint32_t kLastSecondOfTheDay = kHundredthsPerDay / 100 - 1;

// Writes value as count decimal digits with leading zeros.
void PutDigits(char* out, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

DateChars FormatDate(const CalendarDate& date) {
    DateChars text{'m', 'm', '-', 'd', 'd', '-', 'y', 'y', 'y', 'y'};
    PutDigits(&text[0], date.month, 2);
    PutDigits(&text[3], date.day, 2);
    PutDigits(&text[6], date.year, 4);
    return text;
}

TimeChars FormatTime(std::uint32_t hundredths) {
    // Rounding the whole clock carries a rounded-up second into the minutes
    // and hours; past midnight it would belong to the next day, whose date
    // a caller does not have.
    std::uint32_t seconds = (hundredths + 50) / 100;
    if (seconds > kLastSecondOfTheDay) seconds = kLastSecondOfTheDay;
    TimeChars text{'h', 'h', ':', 'm', 'm', ':', 's', 's'};
    PutDigits(&text[0], seconds / 3600, 2);
    PutDigits(&text[3], seconds / 60 % 60, 2);
    PutDigits(&text[6], seconds % 60, 2);
    return text;
}

}  // namespace platform
