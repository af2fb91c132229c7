#include "platform/dos/clock_registers.h"

#include <bit>
#include <cstdint>

namespace platform::dos {

namespace {

// Each byte of two decimal digits to binary: a byte of digits is 16 tens
// and the ones, so 6 for each ten is too much. No byte's correction
// reaches into the next. Two registers at once, as one double word.
std::uint32_t BinaryBytes(std::uint16_t high, std::uint16_t low) {
    const std::uint32_t digits = std::uint32_t{high} << 16 | low;
    return digits - 6 * ((digits >> 4) & 0x0F0F'0F0F);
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
    auto binary = std::bit_cast<CalendarDate>(BinaryBytes(date.dx, date.cx));
    // The century and the year's last two digits, a byte each.
    binary.year = static_cast<std::uint16_t>((binary.year >> 8) * 100 + (binary.year & 0xFF));
    const std::uint32_t clock = BinaryBytes(time.dx & 0xFF00, time.cx);
    return {binary, HundredthsInRegisters({.cx = static_cast<std::uint16_t>(clock),
                                           .dx = static_cast<std::uint16_t>(clock >> 16)})};
}

}  // namespace platform::dos
