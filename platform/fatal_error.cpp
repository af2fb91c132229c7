#include "platform/fatal_error.h"

#include "platform/console.h"
#include "platform/dos_services.h"

namespace platform {

std::string_view FailureName(Failure failure) {
    switch (failure) {
        case Failure::OutOfMemory: return "Not enough memory";
        case Failure::NoCommandInterpreter: return "Command interpreter not found";
        case Failure::ProgramNotRun: return "Program could not be run";
        case Failure::FileNotFound: return "File not found";
        case Failure::PathNotFound: return "Path not found";
        case Failure::TooManyOpenFiles: return "Too many open files";
        case Failure::AccessDenied: return "Access denied";
        case Failure::DiskFull: return "Disk full";
        case Failure::ReadFault: return "Read fault";
        case Failure::WriteFault: return "Write fault";
    }
    return "Unknown failure";
}

[[noreturn]] void EndWithFailure(Failure failure) {
    // The report goes to a fresh line of whatever screen is in force; the
    // line end below it never falls on the last row, which would scroll.
    PrintLine("");
    PrintLine(FailureName(failure));
    PrintLine("Hit any key to return to system");
    while (PollKey().empty()) {
    }
    EndProgram();
}

}  // namespace platform
