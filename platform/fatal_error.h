// The one way a failing platform operation ends the run, shared by every
// realisation of the platform: the failure's name on a new line, then
// "Hit any key to return to system", a key wait, then EndProgram.
#pragma once

#include <string_view>

namespace platform {

enum class Failure {
    OutOfMemory,
    NoCommandInterpreter,
    ProgramNotRun,
    FileNotFound,
    PathNotFound,
    TooManyOpenFiles,
    AccessDenied,
    DiskFull,
    ReadFault,
    WriteFault,
};

std::string_view FailureName(Failure failure);

[[noreturn]] void EndWithFailure(Failure failure);

}  // namespace platform
