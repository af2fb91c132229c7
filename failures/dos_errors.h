// What each of DOS's error numbers means for the run: the failure it ends
// with.
#pragma once

#include "failures/fatal_error.h"
#include "platform/shared/dos_error_numbers.h"

namespace failures {

// The failure of a file call's error; an error without a failure of its
// own gives otherwise, the failure of the call that met it.
Failure FileCallFailure(platform::dos_error::Error error, Failure otherwise);

// The failure of starting the command interpreter: not found, or too big
// for the memory left.
Failure ProgramRunFailure(platform::dos_error::Error error);

}  // namespace failures
