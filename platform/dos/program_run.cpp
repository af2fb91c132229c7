// Running a child program: through the command interpreter named in the
// environment, or by the program itself (platform/shared/direct_run.h).
// While it runs, the program keeps only its resident part, so the child
// loads right above that and has the rest of the memory.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "failures/dos_errors.h"
#include "failures/fatal_error.h"
#include "platform/dos/break_and_critical_error.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/machine_state.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/program_search.h"
#include "platform/dos/psp_layout.h"
#include "platform/dos/real_mode.h"
#include "platform/dos/resident/resident_part.h"
#include "platform/dos_services.h"
#include "platform/file_calls.h"
#include "platform/shared/current_folder.h"
#include "platform/shared/direct_run.h"

namespace platform {
namespace {

// RunResident keeps only EBP of the registers the compiled code keeps: the
// others are saved where the code needs them, in the frames above, so they
// make no part of the live stack that stays resident while the child runs
// any larger than it is.
std::uint16_t RunResidentPart() {
    std::uint16_t error;
    asm volatile("calll RunResident"
                 : "=a"(error)
                 :
                 : "ebx", "ecx", "edx", "esi", "edi", "memory", "cc");
    return error;
}

constexpr std::uint16_t kPspFcb = PSP_FCB;
constexpr std::uint16_t kPspCommandTail = PSP_COMMAND_TAIL;
constexpr std::uint16_t kPspEnd = PSP_END;
static_assert(kPspCommandTail + std::tuple_size_v<dos::CommandTailBytes> == kPspEnd);

// A program run without the interpreter gets an empty tail, its count
// byte and the carriage return; the path of its file follows them.
constexpr char kEmptyTail[] = {0, '\r'};
constexpr std::uint16_t kPspProgramPath = kPspCommandTail + sizeof kEmptyTail;
using ProgramPath = std::array<char, kPspEnd - kPspProgramPath>;

// Where the interpreter writes it too: not into a redirected output.
constexpr files::Handle kStandardError = 2;
constexpr std::string_view kLineEnd = "\r\n";

void PlaceInPsp(std::uint16_t offset, std::span<const char> bytes) {
    for (std::uint16_t i = 0; i < bytes.size(); ++i) {
        dos::FarWriteByte(dos::OwnSegment(), static_cast<std::uint16_t>(offset + i),
                          static_cast<std::uint8_t>(bytes[i]));
    }
}

// The ones below are not inlined: their working copies must not stay on
// the stack, whose live part the resident part keeps while the child runs.

// False where the environment names no interpreter.
[[gnu::noinline]] bool PlaceInterpreterRun(std::string_view command) {
    const std::uint16_t interpreter = dos::OwnEnvironmentValueOffset("COMSPEC=");
    if (interpreter == dos::kNotInEnvironment ||
        dos::FarReadByte(dos::OwnEnvironmentSegment(), interpreter) == 0) {
        return false;
    }
    PlaceInPsp(kPspCommandTail, dos::RunAndExitTail(command));
    childProgram = {interpreter, dos::OwnEnvironmentSegment()};
    return true;
}

bool FileExists(const char* path) {
    return files::FindName(path).error == files::kNoError;
}

// False when no folder holds the program.
[[gnu::noinline]] bool PlaceDirectRun(std::string_view command) {
    ProgramPath path;
    if (!dos::FindProgram(dos::OwnEnvironmentBytes(), dos::InCapitals(command).view(), FileExists,
                          path)) {
        return false;
    }
    PlaceInPsp(kPspCommandTail, kEmptyTail);
    PlaceInPsp(kPspProgramPath, path);
    childProgram = {kPspProgramPath, dos::OwnSegment()};
    return true;
}

// As the interpreter tells it, on the console through DOS.
[[gnu::noinline]] void ReportNotFound(std::string_view command) {
    const dos::CommandInCapitals name = dos::InCapitals(command);
    for (std::string_view part : {kNotFoundBefore, name.view(), kNotFoundAfter, kLineEnd}) {
        files::Write(kStandardError, part);
    }
}

bool NotFound(dos_error::Error error) {
    return error == dos_error::kFileNotFound || error == dos_error::kPathNotFound;
}

// The halves of a run of what was placed, around the resident part's.
[[gnu::noinline]] void PrepareRun() {
    const std::uint16_t segment = dos::OwnSegment();
    childParameters = {0, {kPspCommandTail, segment}, {kPspFcb, segment}, {kPspFcb, segment}};
    childEnvironment = dos::OwnEnvironmentSegment();
    childProgramFile = dos::OwnProgramFile();
    childKeptParagraphs = dos::KeptParagraphs(childProgramFile);
    KeepCurrentFolder();
    // While the handlers of ours are in force: DOS's own would end the run
    // at a Ctrl+Break met by these DOS calls.
    dos::KeepMachineState();
    // The child starts with the vectors DOS had, and the handlers of ours,
    // which lie in the part read back afterwards, are set again only then.
    dos::PutBackFoundVectors();
}

[[gnu::noinline]] std::uint16_t FinishRun(std::uint16_t error) {
    dos::SetOwnVectors();
    dos::PutBackMachineState();
    PutBackCurrentFolder();
    // The build's fault, not the machine's: nothing ran.
    if (error == RESIDENT_STACK_TOO_DEEP) failures::EndWithFailure(failures::Failure::StackTooDeep);
    return error;
}

// Runs what was placed, with the memory given away and taken back as the
// resident part does it; DOS's error of the shrink or of EXEC, 0 when the
// child ran. Inlined into each caller, so that no frame of its own, with
// the registers it saves, lies in the live stack that stays resident.
[[gnu::always_inline]] inline std::uint16_t RunPlaced() {
    PrepareRun();
    return FinishRun(RunResidentPart());
}

// The command tail of a run that starts nothing: a comment.
constexpr std::string_view kNoProgram = "REM";

}  // namespace

// What is lent lies in .lent, which the resident part leaves to the child
// and zeroes when it has the memory back.
void RunProgram(std::string_view command, LentMemory, ProgramStart start) {
    const bool itself = start == ProgramStart::Itself;
    if (!(itself ? PlaceDirectRun(command) : PlaceInterpreterRun(command))) {
        if (!itself) failures::EndWithFailure(failures::Failure::NoCommandInterpreter);
        ReportNotFound(command);
        return;
    }
    const std::uint16_t error = RunPlaced();
    // Gone since it was found: missing all the same.
    if (itself && NotFound(error)) {
        ReportNotFound(command);
    } else if (error != RESIDENT_RUN_DONE) {
        failures::EndWithFailure(failures::ProgramRunFailure(error));
    }
}

bool RunInterpreterAlone() {
    return PlaceInterpreterRun(kNoProgram) && RunPlaced() == RESIDENT_RUN_DONE;
}

}  // namespace platform
