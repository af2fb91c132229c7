// The hardware queries of the device services, as real interrupts, BIOS
// data, ports and the vector table.
#include "platform/pc.h"

#include "platform/dos/dos_version.h"
#include "platform/dos/real_mode.h"

namespace platform {
namespace {

constexpr std::uint8_t kVideoInterrupt = 0x10;
constexpr std::uint8_t kMouseInterrupt = 0x33;
constexpr std::uint16_t kBiosDataSegment = 0x0040;
constexpr std::uint16_t kVectorTableSegment = 0x0000;
constexpr std::uint16_t kVectorBytes = 4;

}  // namespace

Registers CallVideoBios(Registers in) {
    dos::CallInterrupt<kVideoInterrupt>(in);
    return in;
}

std::uint8_t BiosDataByte(std::uint16_t offset) {
    return dos::FarReadByte(kBiosDataSegment, offset);
}

std::uint8_t ReadPort(std::uint16_t port) {
    return dos::InPortByte(port);
}

std::uint16_t InterruptVectorOffset(std::uint8_t vector) {
    return dos::FarReadWord(kVectorTableSegment, static_cast<std::uint16_t>(vector * kVectorBytes));
}

// Called, not inlined: a call passes and takes the registers in CPU
// registers, while each inlined copy built them on the stack and read them
// back from there.
[[gnu::noinline]] Registers CallMouseDriver(Registers in, const std::uint8_t* buffer) {
    // ES is our own segment already, so ES:DX reaches the buffer.
    if (buffer != nullptr) {
        in.dx = dos::OwnOffset(buffer);
    }
    dos::CallInterrupt<kMouseInterrupt>(in);
    return in;
}

std::uint8_t DosMajorVersion() {
    return dos::QueryDosVersion().major;
}

}  // namespace platform
