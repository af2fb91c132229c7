#include "platform/clock_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

template <std::size_t N>
std::string_view Text(const std::array<char, N>& chars) {
    return {chars.data(), chars.size()};
}

TEST(DosClockText, DateIsMonthDayYearWithLeadingZeros) {
    EXPECT_EQ(Text(platform::FormatDate(1980, 1, 2)), "01-02-1980");
    EXPECT_EQ(Text(platform::FormatDate(2026, 12, 31)), "12-31-2026");
}

TEST(DosClockText, SecondsRoundFromHundredthsAndCarry) {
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
        {8'639'949, "23:59:59"},
        {8'639'950, "00:00:00"},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(Text(platform::FormatTime(c.hundredths)), c.text) << c.hundredths;
    }
}

}  // namespace
