// Running a child program through the command interpreter named in the
// environment, with our block shrunk so the child loads right above us.
#include <cstdint>

#include "platform/dos/break_and_critical_error.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/fatal_error.h"

extern "C" std::uint16_t ExecProgram(const char* path, const void* parameterBlock);

namespace platform {
namespace {

constexpr std::uint16_t kPspFirstFcb = 0x5C;
constexpr std::uint16_t kPspSecondFcb = 0x6C;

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

// The interpreter was not found (2, 3) or did not fit (8).
Failure ExecFailure(std::uint16_t error) {
    switch (error) {
        case 2:
        case 3: return Failure::NoCommandInterpreter;
        case 8: return Failure::OutOfMemory;
        default: return Failure::ProgramNotRun;
    }
}

struct ResizeResult {
    std::uint16_t error;    // 0 when done
    std::uint16_t largest;  // paragraphs possible, when refused
};

ResizeResult ResizeOwnBlock(std::uint16_t paragraphs) {
    Registers regs{.ax = 0x4A00, .bx = paragraphs};
    if (dos::CallDos(regs) & dos::kCarryFlag) {
        return {regs.ax, regs.bx};
    }
    return {0, paragraphs};
}

}  // namespace

void RunProgram(std::string_view command) {
    const dos::EnvironmentValue interpreter = dos::OwnEnvironmentValue("COMSPEC=");
    if (interpreter[0] == 0) {
        EndWithFailure(Failure::NoCommandInterpreter);
    }
    const dos::CommandTailBytes tail = dos::RunAndExitTail(command);
    const std::uint16_t segment = dos::OwnSegment();
    const ExecParameters parameters{0,
                                    {dos::OwnOffset(tail.data()), segment},
                                    {kPspFirstFcb, segment},
                                    {kPspSecondFcb, segment}};

    std::uint16_t error = ResizeOwnBlock(dos::OccupiedParagraphs()).error;
    if (error == 0) {
        dos::PutBackFoundVectors();
        error = ExecProgram(interpreter.data(), &parameters);
        dos::SetOwnVectors();
    }
    // Asking for everything fails and tells how much there is.
    ResizeOwnBlock(ResizeOwnBlock(0xFFFF).largest);
    if (error != 0) {
        EndWithFailure(ExecFailure(error));
    }
}

}  // namespace platform
