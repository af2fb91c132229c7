// The interrupt vectors that the launcher puts back after a game wherever
// the game left them pointing into memory it held: that memory is free once
// the game has ended, and the launcher fills it again at once, so the first
// call through such a vector would run whatever lies there then.
//
// Those the hardware calls: IRQ 0 to 7 (08h-0Fh) and 8 to 15 (70h-77h),
// and what their handlers call (1Bh Ctrl+Break, 1Ch the timer tick). Those
// the launcher calls, or DOS and the BIOS call for it: 10h video, 13h
// disk, 15h system, 16h keyboard, 1Ah clock, 21h DOS, 28h DOS idle, 2Fh
// multiplex, 33h mouse. DOS itself puts back 22h, 23h and 24h from the
// game's PSP.
//
// Plain macros, so that the DOS platform's resident part, written in
// assembly, takes the same list as the simulated PC. The DOS platform keeps
// their copy, 4 bytes a vector, in its PSP (platform/dos/psp_layout.h).
#pragma once

#define VECTORS_PUT_BACK                                                                      \
    0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x13, 0x15, 0x16, 0x1A, 0x1B, 0x1C, \
        0x21, 0x28, 0x2F, 0x33, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75, 0x76, 0x77
