// Running a child program through the command interpreter named in the
// environment. While it runs, the program keeps only its resident part,
// so the child loads right above that and has the rest of the memory.
#include <cstdint>

#include "platform/dos/command_tail.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/fatal_error.h"

// In resident_part.S. Called with the arguments on the stack, however the
// compiled code passes them otherwise.
extern "C" [[gnu::regparm(0)]] std::uint16_t RunResident(std::uint16_t environment,
                                                         std::uint16_t interpreter,
                                                         std::uint16_t programFile,
                                                         std::uint16_t keptParagraphs);

namespace platform {
namespace {

// The program takes no command line: its PSP's tail is where the resident
// part hands the child its own.
constexpr std::uint16_t kPspCommandTail = 0x80;

// The interpreter was not found (2, 3) or did not fit (8).
Failure ExecFailure(std::uint16_t error) {
    switch (error) {
        case 2:
        case 3: return Failure::NoCommandInterpreter;
        case 8: return Failure::OutOfMemory;
        default: return Failure::ProgramNotRun;
    }
}

// Not inlined: the tail's working copy must not stay on the stack, whose
// live part the resident part keeps while the child runs.
[[gnu::noinline]] void PlaceCommandTail(std::string_view command) {
    const dos::CommandTailBytes tail = dos::RunAndExitTail(command);
    for (std::uint16_t i = 0; i < tail.size(); ++i) {
        dos::FarWriteByte(dos::OwnSegment(), static_cast<std::uint16_t>(kPspCommandTail + i),
                          static_cast<std::uint8_t>(tail[i]));
    }
}

}  // namespace

void RunProgram(std::string_view command) {
    const std::uint16_t environment = dos::OwnEnvironmentSegment();
    const std::uint16_t interpreter = dos::OwnEnvironmentValueOffset("COMSPEC=");
    if (interpreter == dos::kNotInEnvironment || dos::FarReadByte(environment, interpreter) == 0) {
        EndWithFailure(Failure::NoCommandInterpreter);
    }
    PlaceCommandTail(command);
    const std::uint16_t programFile = dos::OwnProgramFile();
    const std::uint16_t error =
        RunResident(environment, interpreter, programFile, dos::KeptParagraphs(programFile));
    if (error != 0) {
        EndWithFailure(ExecFailure(error));
    }
}

}  // namespace platform
