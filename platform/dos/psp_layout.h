// Where things lie in the program's PSP, the 256 bytes below its image.
// Plain macros, so that the resident part, written in assembly, takes the
// same offsets as the C++ code.
//
// The program takes no command line. Of the room for its two FCBs and its
// command tail, which stays the program's while a child runs, the first FCB
// goes to the child as both, the vectors as they were before the child are
// kept in the next 108 bytes, and the parameter block of EXEC and the
// child's command tail take the rest.
#pragma once

// The vectors of INT 23h and 24h as DOS had them at the program's start.
#define PSP_BREAK_VECTOR 0x0E
#define PSP_CRITICAL_ERROR_VECTOR 0x12
// What the machine was like before a child, kept while it runs in bytes
// right below the first FCB, which DOS leaves unused: the masks of the two
// interrupt controllers (the first's in the low byte), which the resident
// part puts back, and after them the rest, which is put back after it
// (platform/dos/machine_state.cpp).
#define PSP_INTERRUPT_MASKS 0x56
#define PSP_FCB 0x5C
#define PSP_VECTOR_COPY 0x6C
#define PSP_EXEC_PARAMETERS 0xD8
#define PSP_COMMAND_TAIL 0xE6
#define PSP_END 0x100
