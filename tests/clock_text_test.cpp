#include "platform/shared/clock_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using platform::CalendarDate;

template <std::size_t N>
std::string_view Text(const std::array<char, N>& chars) {
    return {chars.data(), chars.size()};
}

constexpr std::uint32_t kDay = platform::kHundredthsPerDay;

TEST(DosClockText, DateIsMonthDayYearWithLeadingZeros) {
    EXPECT_EQ(Text(platform::FormatDate({.year = 1980, .day = 2, .month = 1})), "01-02-1980");
    EXPECT_EQ(Text(platform::FormatDate({.year = 2026, .day = 31, .month = 12})), "12-31-2026");
}

TEST(DosClockText, SecondsRoundFromHundredthsAndCarryButNotPastMidnight) {
    struct Case {
        std::uint32_t hundredths;
        std::string_view text;
    };
    constexpr std::uint32_t kHour = 360'000;
    constexpr Case kCases[] = {
        {0, "00:00:00"},
        {49, "00:00:00"},
        {50, "00:00:01"},
        {5'949, "00:00:59"},
        {5'950, "00:01:00"},
        {9 * kHour + 359'950, "10:00:00"},
        {13 * kHour + 4 * 6'000 + 5 * 100 + 12, "13:04:05"},
        {kDay - 51, "23:59:59"},
        {kDay - 50, "23:59:59"},
        {kDay - 1, "23:59:59"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Text(platform::FormatTime(c.hundredths)), c.text) << c.hundredths;
    }
}

// A clock that moves on at every read, as a real one does between calls.
struct MovingClock {
    CalendarDate date{.year = 2026, .day = 31, .month = 12};
    std::uint32_t hundredths;
    std::uint32_t step;
    int dateReads = 0;
    int timeReads = 0;

    void Pass() {
        hundredths += step;
        if (hundredths >= kDay) {
            hundredths -= kDay;
            date = {2027, 1, 1};
        }
    }
    platform::DateAndTime Read() {
        return platform::DateAndTimeOfOneInstant(
            [this] {
                ++dateReads;
                const CalendarDate now = date;
                Pass();
                return now;
            },
            [this] {
                ++timeReads;
                const std::uint32_t now = hundredths;
                Pass();
                return now;
            });
    }
};

TEST(DosClockText, DateAndTimeComeFromOneSideOfMidnight) {
    struct Case {
        std::uint32_t start;  // hundredths at the first read
        std::string_view date, time;
        int timeReads;
    };
    // Each read takes a hundredth: the three reads start at `start`.
    constexpr Case kCases[] = {
        {kDay - 5, "12-31-2026", "23:59:59", 1},
        // Midnight between the date and the time: the time is of the new
        // day, and so is the date read after it.
        {kDay - 1, "01-01-2027", "00:00:00", 2},
        // Midnight between the time and the second date: 23:59:59.99 must
        // not stand with the new day, so the time is read again.
        {kDay - 2, "01-01-2027", "00:00:00", 2},
        {kDay - 60, "12-31-2026", "23:59:59", 1},
    };
    for (const Case& c : kCases) {
        MovingClock clock{.hundredths = c.start, .step = 1};
        const platform::DateAndTime read = clock.Read();
        EXPECT_EQ(Text(read.dateText), c.date) << c.start;
        EXPECT_EQ(Text(read.timeText), c.time) << c.start;
        EXPECT_EQ(clock.timeReads, c.timeReads) << c.start;
        EXPECT_EQ(clock.dateReads, 2) << c.start;
    }
}

}  // namespace
