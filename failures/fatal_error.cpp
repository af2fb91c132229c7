#include "failures/fatal_error.h"

#include "platform/console.h"
#include "platform/dos_services.h"

namespace platform {

namespace {

std::string_view FailureName(Failure failure) {
    switch (failure) {
        case Failure::OutOfMemory: return RELOAD_NO_MEMORY_TEXT;
        case Failure::NoCommandInterpreter: return "Command interpreter not found";
        case Failure::ProgramNotRun: return "Program could not be run";
        case Failure::FileNotFound: return "File not found";
        case Failure::PathNotFound: return "Path not found";
        case Failure::TooManyOpenFiles: return "Too many open files";
        case Failure::AccessDenied: return "Access denied";
        case Failure::DiskFull: return "Disk full";
        case Failure::ReadFault: return "Read fault";
        case Failure::WriteFault: return "Write fault";
        case Failure::WriteProtected: return "Write protect error";
        case Failure::UnknownUnit: return "Unknown unit";
        case Failure::DriveNotReady: return "Drive not ready";
        case Failure::UnknownCommand: return "Unknown command";
        case Failure::DataError: return "Data error (CRC)";
        case Failure::BadRequest: return "Bad request structure length";
        case Failure::SeekError: return "Seek error";
        case Failure::UnknownMedia: return "Unknown media type";
        case Failure::SectorNotFound: return "Sector not found";
        case Failure::OutOfPaper: return "Printer out of paper";
        case Failure::GeneralFailure: return "General failure";
        case Failure::SharingViolation: return "Sharing violation";
        case Failure::LockViolation: return "Lock violation";
        case Failure::InvalidDiskChange: return "Invalid disk change";
    }
    return "Unknown failure";
}

}  // namespace

[[noreturn]] void EndWithFailure(Failure failure) {
    // The report goes to a fresh line of whatever screen is in force; the
    // line end below it never falls on the last row, which would scroll.
    PrintLine("");
    PrintLine(FailureName(failure));
    PrintLine(kFailurePrompt);
    // A key typed before the report stood there (the end of a name, a key
    // meant for the list) must not take it away unread.
    while (!PollKey().empty()) {
    }
    while (PollKey().empty()) {
    }
    EndProgram();
}

}  // namespace platform
