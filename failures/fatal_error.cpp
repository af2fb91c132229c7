#include "failures/fatal_error.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/dos_services.h"

namespace failures {

namespace {

// In the order of Failure, each ended by a NUL: a walk to the one asked for
// is smaller than a switch that has a compare and a jump for every name.
constexpr char kFailureNames[] = RELOAD_NO_MEMORY_TEXT
    "\0"
    "Command interpreter not found\0"
    "Program could not be run\0"
    "Stack too deep\0"
    "File not found\0"
    "Path not found\0"
    "Too many open files\0"
    "Access denied\0"
    "Disk full\0"
    "Read fault\0"
    "Write fault\0"
    "Write protect error\0"
    "Unknown unit\0"
    "Drive not ready\0"
    "Unknown command\0"
    "Data error (CRC)\0"
    "Bad request structure length\0"
    "Seek error\0"
    "Unknown media type\0"
    "Sector not found\0"
    "Printer out of paper\0"
    "General failure\0"
    "Sharing violation\0"
    "Lock violation\0"
    "Invalid disk change\0"
    "Unknown failure";
constexpr unsigned kNamedFailures = static_cast<unsigned>(Failure::InvalidDiskChange) + 1;

std::string_view FailureName(Failure failure) {
    const char* name = kFailureNames;
    for (auto left = std::min(static_cast<unsigned>(failure), kNamedFailures); left != 0; --left) {
        name += std::string_view(name).size() + 1;
    }
    return name;
}

}  // namespace

[[noreturn]] void EndWithFailure(Failure failure) {
    // The report goes to a fresh line of whatever screen is in force; the
    // line end below it never falls on the last row, which would scroll.
    platform::PrintLine("");
    platform::PrintLine(FailureName(failure));
    platform::PrintLine(kFailurePrompt);
    // A key typed before the report stood there (the end of a name, a key
    // meant for the list) must not take it away unread.
    while (!platform::PollKey().empty()) {
    }
    while (platform::PollKey().empty()) {
        platform::IdleUntilInterrupt();
    }
    platform::EndProgram();
}

}  // namespace failures
