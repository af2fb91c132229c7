// The real-mode machinery of the DOS platform: software interrupts, far
// memory and ports. Everything else in platform/dos is written against
// these few functions.
//
// The compiled code addresses memory through 32-bit registers relative to
// DS = ES = SS, so far memory is reached through FS with 16-bit address
// registers, and every wrapper leaves DS, ES and EBP as it found them.
#pragma once

#include <cstdint>

#include "platform/dos/dos_calls.h"
#include "platform/pc.h"

namespace platform::dos {

inline constexpr std::uint16_t kCarryFlag = 0x0001;
inline constexpr std::uint16_t kZeroFlag = 0x0040;

// INT vector with AX, BX, CX, DX from regs; regs then holds what the
// handler left there, and the result is the flags it returned with (carry
// and zero only). One body serves every vector (interrupt_call.cpp).
std::uint16_t CallVector(std::uint8_t vector, Registers& regs);

template <std::uint8_t kVector>
inline std::uint16_t CallInterrupt(Registers& regs) {
    return CallVector(kVector, regs);
}

inline std::uint16_t CallDos(Registers& regs) {
    return CallInterrupt<DOS_INTERRUPT>(regs);
}

// A DOS function that answers in the registers alone: what DOS left in AX,
// BX, CX and DX (interrupt_call.cpp). A call of its own, which takes and
// gives them in CPU registers: inlined, each caller built them on the
// stack and read them back from there.
Registers DosAnswer(Registers question);

// AX for the DOS function of that number, with al as its subfunction.
constexpr std::uint16_t DosAx(std::uint8_t function, std::uint8_t al = 0) {
    return static_cast<std::uint16_t>(function << 8 | al);
}

// The segment the program runs in: its PSP, code, data and stack.
inline std::uint16_t OwnSegment() {
    std::uint16_t segment;
    asm("movw %%cs, %0" : "=r"(segment));
    return segment;
}

// Offset of an object of the program within OwnSegment().
inline std::uint16_t OwnOffset(const void* object) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(object));
}

// A byte or a word; the operand's size picks the move.
template <typename T>
inline T FarRead(std::uint16_t segment, std::uint16_t offset) {
    static_assert(sizeof(T) <= 2);
    T value;
    asm volatile("movw %[segment], %%fs\n\tmov %%fs:(%[offset]), %[value]"
                 : [value] "=q"(value)
                 : [segment] "r"(segment), [offset] "b"(offset)
                 : "memory");
    return value;
}

inline std::uint8_t FarReadByte(std::uint16_t segment, std::uint16_t offset) {
    return FarRead<std::uint8_t>(segment, offset);
}

inline std::uint16_t FarReadWord(std::uint16_t segment, std::uint16_t offset) {
    return FarRead<std::uint16_t>(segment, offset);
}

inline void FarWriteByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    asm volatile("movw %[segment], %%fs\n\tmovb %[value], %%fs:(%[offset])"
                 :
                 : [segment] "r"(segment), [offset] "b"(offset), [value] "q"(value)
                 : "memory");
}

inline void OutPortByte(std::uint16_t port, std::uint8_t value) {
    asm volatile("outb %[value], %[port]" : : [port] "d"(port), [value] "a"(value));
}

inline void OutPortWord(std::uint16_t port, std::uint16_t value) {
    asm volatile("outw %[value], %[port]" : : [port] "d"(port), [value] "a"(value));
}

inline std::uint8_t InPortByte(std::uint16_t port) {
    std::uint8_t value;
    asm volatile("inb %[port], %[value]" : [value] "=a"(value) : [port] "d"(port));
    return value;
}

}  // namespace platform::dos
