#include "platform/dos/clock_registers.h"

#include <bit>
#include <cstdint>

namespace platform::dos {

namespace {

// Both bytes of a word from two decimal digits each to binary: a byte
// of digits is 16 tens and the ones, so 6 for each ten is too much. No
// byte's correction reaches into the other.
std::uint16_t BinaryBytes(std::uint16_t digits) {
    return static_cast<std::uint16_t>(digits - 6 * ((digits >> 4) & 0x0F0F));
}

}  // namespace

CalendarDate DateInRegisters(const Registers& date) {
    return std::bit_cast<CalendarDate>(std::uint32_t{date.dx} << 16 | date.cx);
}

std::uint32_t HundredthsInRegisters(const Registers& time) {
    const std::uint32_t hours = time.cx >> 8;
    const std::uint32_t minutes = time.cx & 0xFF;
    const std::uint32_t seconds = time.dx >> 8;
    const std::uint32_t hundredths = time.dx & 0xFF;
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

ClockReading ReadingOfRealTimeClock(const Registers& date, const Registers& time) {
    CalendarDate binary = DateInRegisters({.cx = BinaryBytes(date.cx), .dx = BinaryBytes(date.dx)});
    // The century and the year's last two digits, a byte each.
    binary.year = static_cast<std::uint16_t>((binary.year >> 8) * 100 + (binary.year & 0xFF));
    return {binary, HundredthsInRegisters(
                        {.cx = BinaryBytes(time.cx), .dx = BinaryBytes(time.dx & 0xFF00)})};
}

}  // namespace platform::dos
