// Clock, date and time from DOS.
#include <cstdint>

#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/shared/clock_text.h"

namespace platform {

std::uint32_t ClockHundredths() {
    const Registers regs = dos::DosAnswer({.ax = dos::DosAx(DOS_GET_TIME)});
    const std::uint32_t hours = regs.cx >> 8;
    const std::uint32_t minutes = regs.cx & 0xFF;
    const std::uint32_t seconds = regs.dx >> 8;
    const std::uint32_t hundredths = regs.dx & 0xFF;
    return ((hours * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

void IdleUntilInterrupt() {
    // Interrupts on first, or the halt would never end.
    asm volatile("sti\n\thlt" ::: "memory");
}

DateAndTime DateAndTimeText() {
    const auto readDate = [] {
        const Registers regs = dos::DosAnswer({.ax = dos::DosAx(DOS_GET_DATE)});
        return CalendarDate{regs.cx, static_cast<std::uint8_t>(regs.dx >> 8),
                            static_cast<std::uint8_t>(regs.dx)};
    };
    return DateAndTimeOfOneInstant(readDate, ClockHundredths);
}

}  // namespace platform
