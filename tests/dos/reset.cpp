// Writes out what DOS still holds in its buffers and resets the PC through
// the keyboard controller. QEMU, started with -no-reboot, ends there: the
// last command of a FreeDOS scenario ends the machine as DOSBox's "exit"
// does.
#include <cstdint>

#include "platform/dos/real_mode.h"

namespace {

constexpr std::uint16_t kControllerCommandPort = 0x64;
constexpr std::uint8_t kPulseResetLine = 0xFE;
constexpr std::uint8_t kFlushBuffers = 0x0D;

}  // namespace

int main() {
    platform::Registers regs{.ax = platform::dos::DosAx(kFlushBuffers)};
    platform::dos::CallDos(regs);
    platform::dos::OutPortByte(kControllerCommandPort, kPulseResetLine);
    for (;;) {
    }
}
