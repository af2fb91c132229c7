// Clock, date and time from DOS.
#include <cstdint>

#include "platform/dos/clock_registers.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/shared/clock_text.h"

namespace platform {

std::uint32_t ClockHundredths() {
    return dos::HundredthsInRegisters(dos::DosAnswer({.ax = dos::DosAx(DOS_GET_TIME)}));
}

namespace dos {

CalendarDate DosDate() {
    return DateInRegisters(DosAnswer({.ax = DosAx(DOS_GET_DATE)}));
}

}  // namespace dos

void IdleUntilInterrupt() {
    // Interrupts on first, or the halt would never end.
    asm volatile("sti\n\thlt" ::: "memory");
}

DateAndTime DateAndTimeText() {
    return DateAndTimeOfOneInstant(dos::DosDate, ClockHundredths);
}

}  // namespace platform
