#include "platform/dos/machine_state.h"

#include <cstdint>

#include "platform/dos/clock_registers.h"
#include "platform/dos/pc_ports.h"
#include "platform/dos/psp_layout.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/pc.h"
#include "platform/shared/clock_agreement.h"

namespace platform::dos {

namespace {

// Channel 0, low byte then high byte, square wave: the BIOS's set-up, with
// the count 0 that stands for 65,536, about 18.2 ticks a second.
constexpr std::uint8_t kChannel0SquareWave = 0x36;
constexpr std::uint8_t kLatchChannel0 = 0x00;
// A timer that counts from no more than this runs at 291 Hz or faster: a
// game's, not the BIOS's.
constexpr std::uint16_t kFastestCounts = 4'096;
// Looks enough for a count of kFastestCounts to run out on the slowest
// machine, so that the wait has an end whatever the timer does.
constexpr std::uint16_t kMostLooks = 20'000;

// The VGA BIOS's video flags, which its mode sets and palette loads obey,
// and two of them, which INT 10h AH=12h BL=31h and 33h switch.
constexpr std::uint16_t kBiosDataSegment = 0x40;
constexpr std::uint16_t kVideoFlagsOffset = 0x89;
constexpr std::uint8_t kGreySummingOn = 0x02;
constexpr std::uint8_t kPaletteLoadingOff = 0x08;
constexpr std::uint8_t kPaletteFlags = kGreySummingOn | kPaletteLoadingOff;

constexpr std::uint8_t kGetStrategy = 0x00;
constexpr std::uint8_t kSetStrategy = 0x01;
constexpr std::uint8_t kGetUpperMemoryLink = 0x02;
constexpr std::uint8_t kSetUpperMemoryLink = 0x03;
// Neither a strategy nor a link: DOS did not tell it (before DOS 5 there
// is no link, before DOS 3 no strategy).
constexpr std::uint8_t kNotTold = 0xFF;

// The BIOS's clock services: the tick count and the real-time clock.
constexpr std::uint8_t kClockServices = 0x1A;
constexpr std::uint16_t kReadRealTime = 0x0200;
constexpr std::uint16_t kReadRealDate = 0x0400;
constexpr std::uint16_t kSetTicks = 0x0100;
// 1,193,180 / 65,536 ticks a second, 0.182 a hundredth: in units of
// 2^-32 a tick, so that the tick count is the high half of one product.
constexpr std::uint64_t kTicksPerHundredth = 1'193'180ull * 65'536 / 100;

// In the PSP from PSP_INTERRUPT_MASKS on, where the resident part finds
// the masks.
struct [[gnu::packed]] MachineState {
    std::uint8_t interruptMasks[2];  // the first controller's, the second's
    ClockParts clockParts;           // those agreeing with the real-time clock
    std::uint8_t allocationStrategy;
    std::uint8_t upperMemoryLink;
    std::uint8_t videoFlags;  // kPaletteFlags as found
};
static_assert(PSP_INTERRUPT_MASKS + sizeof(MachineState) == PSP_FCB);

// The PSP lies at offset 0 of the program's segment, which DS addresses;
// the address goes through a register, as the compiler takes a constant
// one that low for a null pointer's neighbour.
MachineState& KeptState() {
    MachineState* state;
    asm("" : "=r"(state) : "0"(PSP_INTERRUPT_MASKS));
    return *state;
}

// The parts of the DOS clock that agree with the real-time clock, none
// where there is no such clock; realTime: its reading, where there is one.
[[gnu::noinline]] ClockParts AgreeingParts(ClockReading& realTime) {
    // A BIOS without the clock sets the carry, or leaves CX as it was: no
    // real-time clock has a century 0.
    Registers date{.ax = kReadRealDate};
    Registers time{.ax = kReadRealTime};
    const std::uint16_t flags =
        CallInterrupt<kClockServices>(date) | CallInterrupt<kClockServices>(time);
    if (flags & kCarryFlag || date.cx == 0) return 0;
    realTime = ReadingOfRealTimeClock(date, time);
    return AgreeingParts({DosDate(), ClockHundredths()}, realTime);
}

// The time as the BIOS's count of ticks since midnight, which DOS reads
// its time from (DOSBox does not set it from DOS's own call). Then the date through DOS, which may
// write its whole clock into the real-time clock: with the time set right first.
void SetDosClock(const ClockReading& reading, ClockParts parts) {
    if (parts & kTimePart) {
        const auto ticks =
            static_cast<std::uint32_t>(reading.hundredths * kTicksPerHundredth >> 32);
        Registers set{.ax = kSetTicks,
                      .cx = static_cast<std::uint16_t>(ticks >> 16),
                      .dx = static_cast<std::uint16_t>(ticks)};
        CallInterrupt<kClockServices>(set);
    }
    if (parts & kDatePart) {
        const CalendarDate& date = reading.date;
        DosAnswer({.ax = DosAx(DOS_SET_DATE),
                   .cx = date.year,
                   .dx = static_cast<std::uint16_t>(date.month << 8 | date.day)});
    }
}

// Whether channel 0 counts from kFastestCounts or less. A count above it
// tells at once that it does not; a lower one may be the BIOS's count
// near its end, and is looked at until the counter starts again. Only a
// fast timer is set anew: each setting starts the count again, and the
// tick it cuts short would be missing from the clock.
bool TimerRunsFast() {
    std::uint16_t previous = UINT16_MAX;
    for (std::uint16_t look = 0; look < kMostLooks; ++look) {
        OutPortByte(kTimerControlPort, kLatchChannel0);
        const std::uint8_t low = InPortByte(kTimerChannel0Port);
        const auto count = static_cast<std::uint16_t>(InPortByte(kTimerChannel0Port) << 8 | low);
        if (count > kFastestCounts) return false;
        if (count > previous) return true;
        previous = count;
    }
    return true;
}

[[gnu::noinline]] std::uint8_t Strategy(std::uint8_t function, std::uint8_t value = 0) {
    Registers regs{.ax = DosAx(DOS_ALLOCATION_STRATEGY, function), .bx = value};
    return CallDos(regs) & kCarryFlag ? kNotTold : static_cast<std::uint8_t>(regs.ax);
}

void PutBackStrategy(std::uint8_t function, std::uint8_t value) {
    if (value != kNotTold) Strategy(function, value);
}

}  // namespace

// Neither is inlined: the frame of the caller stays resident while the
// child runs, and their working copies must not enlarge it.
[[gnu::noinline]] void KeepMachineState() {
    MachineState& state = KeptState();
    state.interruptMasks[0] = InPortByte(kMasterMaskPort);
    state.interruptMasks[1] = InPortByte(kSlaveMaskPort);
    ClockReading realTime;  // read only where the comparison gives parts to set
    state.clockParts = AgreeingParts(realTime);
    state.allocationStrategy = Strategy(kGetStrategy);
    state.upperMemoryLink = Strategy(kGetUpperMemoryLink);
    state.videoFlags = BiosDataByte(kVideoFlagsOffset) & kPaletteFlags;
}

[[gnu::noinline]] void PutBackMachineState() {
    const MachineState& state = KeptState();
    if (TimerRunsFast()) {
        OutPortByte(kTimerControlPort, kChannel0SquareWave);
        OutPortByte(kTimerChannel0Port, 0);
        OutPortByte(kTimerChannel0Port, 0);
    }
    OutPortByte(kSystemControlPort, InPortByte(kSystemControlPort) & ~kSpeakerBits);
    // Before the program's next mode set, which loads the palette only
    // where loading is on. The two functions of the BIOS do no more than
    // switch these bits.
    FarWriteByte(kBiosDataSegment, kVideoFlagsOffset,
                 (BiosDataByte(kVideoFlagsOffset) & ~kPaletteFlags) | state.videoFlags);
    // The link first: a strategy of upper memory needs it to take effect.
    PutBackStrategy(kSetUpperMemoryLink, state.upperMemoryLink);
    PutBackStrategy(kSetStrategy, state.allocationStrategy);
    ClockReading realTime;  // read only where the comparison gives parts to set
    SetDosClock(realTime, PartsToSet(state.clockParts, AgreeingParts(realTime)));
}

}  // namespace platform::dos
