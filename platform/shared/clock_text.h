// The text forms of the date and time, as the platform gives them.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/dos_services.h"

namespace platform {

// The day before the month, as DOS's date call gives them in DL and DH.
struct CalendarDate {
    std::uint16_t year;
    std::uint8_t day;
    std::uint8_t month;
    // The fields fill the structure without a gap: one comparison of the
    // whole is shorter code than one a field.
    bool operator==(const CalendarDate& other) const {
        return std::bit_cast<std::uint32_t>(*this) == std::bit_cast<std::uint32_t>(other);
    }
};
static_assert(sizeof(CalendarDate) == sizeof(std::uint32_t));

// mm-dd-yyyy
DateChars FormatDate(const CalendarDate& date);

// hh:mm:ss of a clock in hundredths since midnight, rounded to the second;
// the last half second of a day stays 23:59:59, in the day it belongs to.
TimeChars FormatTime(std::uint32_t hundredths);

// The date and time of one instant from a clock whose date and time of day
// are read apart (readDate gives a CalendarDate, readClock hundredths since
// midnight). The date is read on both sides of the time: when midnight
// passed between, the time is read again, and then belongs to the new day.
template <typename ReadDate, typename ReadClock>
DateAndTime DateAndTimeOfOneInstant(ReadDate readDate, ReadClock readClock) {
    const CalendarDate before = readDate();
    std::uint32_t clock = readClock();
    const CalendarDate after = readDate();
    if (after != before) clock = readClock();
    return {FormatDate(after), FormatTime(clock)};
}

}  // namespace platform
