// The few hardware queries the device services make: the video BIOS, the
// BIOS data area, a port, the interrupt vector table, the mouse driver and
// the DOS version.
#pragma once

#include <cstdint>

namespace platform {

struct Registers {
    std::uint16_t ax = 0;
    std::uint16_t bx = 0;
    std::uint16_t cx = 0;
    std::uint16_t dx = 0;
};

// INT 10h with AX, BX, CX, DX as given; returns them as the BIOS left them.
Registers CallVideoBios(Registers in);

// Byte at 0040h:offset.
std::uint8_t BiosDataByte(std::uint16_t offset);

std::uint8_t ReadPort(std::uint16_t port);

// Offset half of the interrupt vector (word at 0000h:4*vector).
std::uint16_t InterruptVectorOffset(std::uint8_t vector);

// INT 33h with AX, BX, CX, DX as given and ES:DX pointing at buffer when
// buffer is not null (function 9 takes the pointer masks that way; DX is
// then the buffer's offset and in.dx is ignored).
Registers CallMouseDriver(Registers in, const std::uint8_t* buffer = nullptr);

// Major version from INT 21h AH=30h.
std::uint8_t DosMajorVersion();

}  // namespace platform
