// The hardware queries of the device services, as real interrupts, BIOS
// data, ports and the vector table.
#include "platform/pc.h"

#include "platform/dos/real_mode.h"

namespace platform {

Registers CallVideoBios(Registers in) {
    dos::CallInterrupt<0x10>(in);
    return in;
}

std::uint8_t BiosDataByte(std::uint16_t offset) {
    return dos::FarReadByte(0x0040, offset);
}

std::uint8_t ReadPort(std::uint16_t port) {
    return dos::InPortByte(port);
}

std::uint16_t InterruptVectorOffset(std::uint8_t vector) {
    return dos::FarReadWord(0x0000, static_cast<std::uint16_t>(vector * 4));
}

Registers CallMouseDriver(Registers in, const std::uint8_t* buffer) {
    // ES is our own segment already, so ES:DX reaches the buffer.
    if (buffer != nullptr) {
        in.dx = dos::OwnOffset(buffer);
    }
    dos::CallInterrupt<0x33>(in);
    return in;
}

std::uint8_t DosMajorVersion() {
    Registers regs{.ax = 0x3000};
    dos::CallDos(regs);
    return static_cast<std::uint8_t>(regs.ax);
}

}  // namespace platform
