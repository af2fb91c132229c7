// The end of the run, with the screen mode and the vectors of the start.
#include <cstdint>

#include "platform/dos/break_and_critical_error.h"
#include "platform/dos/real_mode.h"
#include "platform/dos/resident/resident_part.h"
#include "platform/dos_services.h"
#include "platform/pc.h"

namespace platform {
namespace {

constexpr std::uint16_t kReadVideoState = 0x0F00;
constexpr std::uint8_t kModeBits = 0x7F;

std::uint8_t CurrentVideoMode() {
    // Bit 7 only tells whether the last mode set kept the screen.
    return CallVideoBios({.ax = kReadVideoState}).ax & kModeBits;
}

}  // namespace
}  // namespace platform

// Taken before main runs, while the screen is as the program found it.
extern "C" const std::uint8_t startVideoMode = platform::CurrentVideoMode();

namespace platform {

[[noreturn]] void EndProgram() {
    dos::PutBackFoundVectors();
    if (CurrentVideoMode() != startVideoMode) {
        CallVideoBios({.ax = startVideoMode});
    }
    dos::DosAnswer({.ax = dos::DosAx(DOS_EXIT)});
    __builtin_unreachable();
}

}  // namespace platform
