// The part of the program that stays in memory while a child runs
// (resident_part.S), as the C++ code and the assembly both see it. Plain
// macros outside C++, so that the assembly takes the same numbers.
//
// Its entry points:
// - RunResident runs the child (see resident_part.S for its registers):
//   the C++ code calls it through inline assembly, with the data below
//   set, and takes its result code from AX.
// - sum_transient takes the two sums over the transient part (EDI, EDX)
//   that the check after the child compares with transient_sums; the
//   start-up code (platform/dos/crt0.S) calls it once and stores them
//   there.
#pragma once

#include "platform/dos/psp_layout.h"

// RunResident's result codes besides these are DOS's errors of the shrink
// or of EXEC (platform/shared/dos_error_numbers.h).
#define RESIDENT_RUN_DONE 0
// The caller's stack is deeper than the room the resident part keeps for
// its live part (KEPT_STACK_BYTES in the build): nothing was run.
#define RESIDENT_STACK_TOO_DEEP 0xFFFF

// EXEC's parameter block, in the PSP right below the child's command tail:
// the environment's segment and three far pointers.
#define EXEC_PARAMETERS_BYTES 14
#if PSP_EXEC_PARAMETERS + EXEC_PARAMETERS_BYTES != PSP_COMMAND_TAIL
#error "EXEC's parameter block must end where the command tail begins"
#endif

#ifdef __cplusplus
#include <cstdint>

namespace platform::dos {

struct [[gnu::packed]] FarPointer {
    std::uint16_t offset;
    std::uint16_t segment;
};

struct [[gnu::packed]] ExecParameters {
    std::uint16_t environment;  // 0: the child gets a copy of ours
    FarPointer commandTail;
    FarPointer firstFcb;
    FarPointer secondFcb;
};
static_assert(sizeof(ExecParameters) == EXEC_PARAMETERS_BYTES);

}  // namespace platform::dos

extern "C" {
// What RunResident reads while or after the child runs lies in the
// resident part; the parameter block in the PSP (PSP_EXEC_PARAMETERS).
extern std::uint16_t childEnvironment;          // the segment of our own path
extern platform::dos::FarPointer childProgram;  // the path of the program EXEC loads
extern std::uint16_t childProgramFile;          // of our own path; 0: nothing is read back
extern std::uint16_t childKeptParagraphs;       // the block's size while the child runs
extern platform::dos::ExecParameters childParameters;
// The video mode the program was started in, taken before main runs
// (platform/dos/program_end.cpp): the resident part's report of a failed
// read-back comes on its cleared screen, as EndProgram returns to it.
extern const std::uint8_t startVideoMode;
}
#endif
