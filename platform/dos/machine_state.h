// What a child may leave changed of the machine besides the memory it held
// and the vectors into it: games of the time end by a crash, Ctrl+C or a
// hasty exit and leave the hardware as they used it.
#pragma once

namespace platform::dos {

// Right before the child: the interrupt controllers' masks, the BIOS's
// flags of palette loading and grey-scale summing, DOS's allocation
// strategy and upper-memory link, and which parts of the DOS clock agree
// with the real-time clock, all in the PSP from PSP_INTERRUPT_MASKS on,
// memory of the program that the child leaves alone.
void KeepMachineState();

// Right after the child, before anything of the program depends on it (the
// masks are back already, from the resident part): a timer left fast at
// the BIOS's rate again, the speaker off, the flags, the strategy and the
// link as kept, and the DOS clock set from the real-time clock where it
// strayed meanwhile (platform/shared/clock_agreement.h).
void PutBackMachineState();

}  // namespace platform::dos
