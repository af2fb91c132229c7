// The one body of every software interrupt the platform calls. INT takes
// its vector from the instruction, so each vector called through an INT of
// its own needed a copy of the saving and restoring around it; here the
// handler is reached as INT reaches it, through the vector table with the
// flags pushed, interrupts off and a far call, and returns to us with its
// IRET.
#include "platform/dos/real_mode.h"

namespace platform::dos {

std::uint16_t CallVector(std::uint8_t vector, Registers& regs) {
    std::uint16_t ax = regs.ax, bx = regs.bx, cx = regs.cx, dx = regs.dx;
    auto slot = static_cast<std::uint16_t>(vector * 4);
    std::uint16_t flags;
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "pushl %%ebp\n\t"
        "pushw $0\n\t"
        "popw %%fs\n\t"
        "pushfw\n\t"
        "cli\n\t"
        "lcallw *%%fs:(%[slot])\n\t"
        "pushfw\n\t"
        "popw %[flags]\n\t"
        "popl %%ebp\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+a"(ax), "+b"(bx), "+c"(cx), "+d"(dx), [slot] "+S"(slot), [flags] "=D"(flags)
        :
        : "cc", "memory");
    regs = {ax, bx, cx, dx};
    return flags & (kCarryFlag | kZeroFlag);
}

[[gnu::noinline]] Registers DosAnswer(Registers question) {
    CallDos(question);
    return question;
}

}  // namespace platform::dos
