#include "platform/dos/clock_registers.h"

#include <cstdint>

namespace platform::dos {

ClockReading ReadingOfRealTimeClock(const Registers& date, const Registers& time) {
    std::uint8_t fields[] = {
        static_cast<std::uint8_t>(date.cx >> 8), static_cast<std::uint8_t>(date.cx),
        static_cast<std::uint8_t>(date.dx >> 8), static_cast<std::uint8_t>(date.dx),
        static_cast<std::uint8_t>(time.cx >> 8), static_cast<std::uint8_t>(time.cx),
        static_cast<std::uint8_t>(time.dx >> 8)};
    for (std::uint8_t& field : fields) {
        field = static_cast<std::uint8_t>((field >> 4) * 10 + (field & 0x0F));
    }
    return {static_cast<std::uint16_t>(fields[0] * 100 + fields[1]),
            fields[2],
            fields[3],
            fields[4],
            fields[5],
            fields[6]};
}

}  // namespace platform::dos
