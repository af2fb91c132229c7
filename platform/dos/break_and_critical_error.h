// The vectors of INT 23h (Ctrl+C, Ctrl+Break) and INT 24h (critical
// errors): the program's own handlers while it works, the ones it found
// while a child runs and after the end.
//
// EXEC hands the vectors in force to the child and DOS puts them back from
// the child's PSP when it ends: a child started with the found ones keeps
// DOS's own behaviour, and no vector points into memory the child may
// overwrite.
#pragma once

#include <cstdint>

namespace platform::dos {

// The vectors DOS had at the start, which DOS keeps in the PSP: a program
// that never takes them over keeps DOS's handling throughout. And the
// program's own handlers again, for a program that took them over.
void PutBackFoundVectors();
void SetOwnVectors();

// The error code (the low byte of DI at INT 24h) of the critical error met
// since the last call, or -1 when none was.
std::int16_t TakeCriticalError();

}  // namespace platform::dos
