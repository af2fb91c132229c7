/*
 * Checks the logic that compares the DOS clock with the real-time clock and decides what to set.
 * AgreeingParts turns two readings into flags for date and time, PartsToSet compares such flags
 * from before and after, and ReadingOfRealTimeClock makes a reading from register values. The
 * tests pass in fixed values and touch no clock.
 */
#include "platform/shared/clock_agreement.h"

#include <gtest/gtest.h>

#include "platform/dos/clock_registers.h"

namespace {

using platform::ClockParts;
using platform::ClockReading;
using platform::kClockRead;
using platform::kDatePart;
using platform::kTimePart;

// Gives the time as hundredths of a second since midnight: 10:00:05 is 36005 seconds, or 3600500.
constexpr ClockReading At(std::uint16_t year, std::uint8_t month, std::uint8_t day,
                          std::uint8_t hours, std::uint8_t minutes, std::uint8_t seconds) {
    return {{.year = year, .day = day, .month = month},
            ((hours * 60u + minutes) * 60u + seconds) * 100};
}

TEST(ClockAgreementTest, PartsAgreeWithinAFewSecondsAndOnTheSameDay) {
    struct Case {
        const char* name;
        ClockReading dos, realTime;
        ClockParts parts;
    };
    // Five seconds apart still agree and six do not, in either direction. The time is compared
    // around midnight: 00:00:02 and 23:59:58 are 4 seconds apart, so the time agrees while the
    // date does not.
    const Case cases[] = {
        {"same", At(2026, 12, 12, 10, 0, 0), At(2026, 12, 12, 10, 0, 0), kDatePart | kTimePart},
        {"5 s ahead", At(2026, 12, 12, 10, 0, 5), At(2026, 12, 12, 10, 0, 0),
         kDatePart | kTimePart},
        {"6 s ahead", At(2026, 12, 12, 10, 0, 6), At(2026, 12, 12, 10, 0, 0), kDatePart},
        {"6 s behind", At(2026, 12, 12, 9, 59, 54), At(2026, 12, 12, 10, 0, 0), kDatePart},
        {"6 minutes ahead", At(2026, 12, 12, 10, 6, 0), At(2026, 12, 12, 10, 0, 0), kDatePart},
        {"an hour ahead", At(2026, 12, 12, 11, 0, 0), At(2026, 12, 12, 10, 0, 0), kDatePart},
        {"across midnight", At(2026, 12, 13, 0, 0, 2), At(2026, 12, 12, 23, 59, 58), kTimePart},
        {"behind across midnight", At(2026, 12, 12, 23, 59, 58), At(2026, 12, 13, 0, 0, 2),
         kTimePart},
        {"6 s ahead across midnight", At(2026, 12, 13, 0, 0, 4), At(2026, 12, 12, 23, 59, 58), 0},
        {"another year in the clock", At(2026, 12, 12, 10, 0, 0), At(1998, 12, 12, 10, 0, 0),
         kTimePart},
        {"another month", At(2026, 11, 12, 10, 0, 0), At(2026, 12, 12, 10, 0, 0), kTimePart},
    };
    for (const Case& c : cases) {
        // Both readings are given, so kClockRead is expected in every result, even when neither
        // part agrees.
        EXPECT_EQ(platform::AgreeingParts(c.dos, c.realTime), kClockRead | c.parts) << c.name;
    }
}

TEST(ClockAgreementTest, EveryPartThatAgreedIsSetOnceOneOfThemStrays) {
    struct Case {
        const char* name;
        ClockParts before, after, set;
    };
    constexpr ClockParts kBoth = kClockRead | kDatePart | kTimePart;
    // The result is either nothing or all the parts that agreed before, even if just one of them
    // strayed. An after of kClockRead means that the clock answered and nothing agrees; an after
    // of 0 means that it gave no answer, and nothing is set.
    const Case cases[] = {
        {"kept time", kBoth, kBoth, 0},
        {"time ran ahead", kBoth, kClockRead | kDatePart, kDatePart | kTimePart},
        {"past midnight too", kBoth, kClockRead, kDatePart | kTimePart},
        {"the date only", kBoth, kClockRead | kTimePart, kDatePart | kTimePart},
        {"a date of the clock's own", kClockRead | kTimePart, kClockRead, kTimePart},
        {"a date of the clock's own, kept time", kClockRead | kTimePart, kClockRead | kTimePart, 0},
        {"the player's clock, apart in both", kClockRead, kClockRead, 0},
        {"no clock before", 0, kBoth, 0},
        {"no answer after", kBoth, 0, 0},
        // Neither part agreed before, so a date that agrees after tells
        // nothing.
        {"agreeing later", kClockRead, kClockRead | kDatePart, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::PartsToSet(c.before, c.after), c.set) << c.name;
}

TEST(ClockAgreementTest, TheRealTimeClocksDecimalDigitsGiveTheReading) {
    // Each hex digit stands for a decimal digit: 2027h is the year 2027, not 8231, and 0104h is
    // month 1, day 4.
    const platform::Registers date{.cx = 0x2027, .dx = 0x0104};
    // DL=1: daylight saving, no hundredths.
    const platform::Registers time{.cx = 0x2359, .dx = 0x5801};
    const ClockReading reading = platform::dos::ReadingOfRealTimeClock(date, time);
    // The extra parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    EXPECT_EQ(reading.date, (platform::CalendarDate{.year = 2027, .day = 4, .month = 1}));
    EXPECT_EQ(reading.hundredths, At(2027, 1, 4, 23, 59, 58).hundredths);
    const ClockReading late =
        platform::dos::ReadingOfRealTimeClock({.cx = 0x1999, .dx = 0x1231}, {});
    EXPECT_EQ(late.date, (platform::CalendarDate{.year = 1999, .day = 31, .month = 12}));
    EXPECT_EQ(late.hundredths, 0u);
}

}  // namespace
