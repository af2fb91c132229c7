// Running a child program through the command interpreter named in the
// environment. While it runs, the program keeps only its resident part,
// so the child loads right above that and has the rest of the memory.
#include <cstdint>

#include "platform/dos/break_and_critical_error.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_errors.h"
#include "platform/dos_services.h"
#include "platform/fatal_error.h"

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

}  // namespace platform::dos

// In resident_part.S: the run of a child, and what it needs, which lies in
// the resident part, where it is read again after the child has ended.
extern "C" {
extern std::uint16_t childEnvironment;  // the segment both paths lie in
extern std::uint16_t childInterpreter;  // offset of the interpreter's path
extern std::uint16_t childProgramFile;  // of our own path; 0: nothing is read back
extern std::uint16_t childKeptParagraphs;
extern platform::dos::ExecParameters childParameters;
[[gnu::regparm(0)]] std::uint16_t RunResident();
}

namespace platform {
namespace {

// The program takes no command line: its PSP's tail is where the child's
// goes. The PSP's two FCBs go with it.
constexpr std::uint16_t kPspCommandTail = 0x80;
constexpr std::uint16_t kPspFirstFcb = 0x5C;
constexpr std::uint16_t kPspSecondFcb = 0x6C;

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
    const std::uint16_t segment = dos::OwnSegment();
    childParameters = {
        0, {kPspCommandTail, segment}, {kPspFirstFcb, segment}, {kPspSecondFcb, segment}};
    childEnvironment = environment;
    childInterpreter = interpreter;
    childProgramFile = dos::OwnProgramFile();
    childKeptParagraphs = dos::KeptParagraphs(childProgramFile);
    // The game starts with the vectors DOS had, and the handlers of ours,
    // which lie in the part read back afterwards, are set again only then.
    dos::PutBackFoundVectors();
    const std::uint16_t error = RunResident();
    dos::SetOwnVectors();
    if (error != dos_error::kNoError) {
        EndWithFailure(ProgramRunFailure(error));
    }
}

}  // namespace platform
