// The one way a failing platform operation ends the run, shared by every
// realisation of the platform: the failure's name on a new line, then
// "Hit any key to return to system", a wait for a key pressed after the
// report is shown, then EndProgram.
#pragma once

#include <cstdint>
#include <string_view>

#include "failures/reload_failures.h"

namespace failures {

enum class Failure {
    OutOfMemory,
    NoCommandInterpreter,
    ProgramNotRun,
    // The launcher's stack is deeper than the room it keeps for the stack
    // while a child runs: a fault of its build, found before anything ran.
    StackTooDeep,
    FileNotFound,
    PathNotFound,
    TooManyOpenFiles,
    AccessDenied,
    DiskFull,
    ReadFault,
    WriteFault,
    // Critical errors of a device, which DOS reports through INT 24h.
    WriteProtected,
    UnknownUnit,
    DriveNotReady,
    UnknownCommand,
    DataError,
    BadRequest,
    SeekError,
    UnknownMedia,
    SectorNotFound,
    OutOfPaper,
    GeneralFailure,
    SharingViolation,
    LockViolation,
    InvalidDiskChange,
};

inline constexpr std::string_view kFailurePrompt = RELOAD_HIT_ANY_KEY_TEXT;

[[noreturn]] void EndWithFailure(Failure failure);

}  // namespace failures
