// Running a child program through the command interpreter named in the
// environment, with our block shrunk so the child loads right above us.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/fatal_error.h"

extern "C" std::uint16_t ExecProgram(const char* path, const void* parameterBlock);

namespace platform {
namespace {

constexpr std::uint16_t kPspEnvironment = 0x2C;
constexpr std::uint16_t kPspFirstFcb = 0x5C;
constexpr std::uint16_t kPspSecondFcb = 0x6C;
constexpr std::string_view kInterpreterVariable = "COMSPEC=";
constexpr std::string_view kRunAndExit = " /C ";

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

using Path = std::array<char, 128>;
using CommandLine = std::array<char, 128>;

// The interpreter's path from the environment, or an empty text.
Path InterpreterPath() {
    const std::uint16_t environment = dos::FarReadWord(dos::OwnSegment(), kPspEnvironment);
    Path path{};
    std::uint16_t at = 0;
    while (dos::FarReadByte(environment, at) != 0) {
        std::size_t matched = 0;
        while (matched < kInterpreterVariable.size() &&
               dos::FarReadByte(environment, static_cast<std::uint16_t>(at + matched)) ==
                   static_cast<std::uint8_t>(kInterpreterVariable[matched])) {
            ++matched;
        }
        if (matched == kInterpreterVariable.size()) {
            at = static_cast<std::uint16_t>(at + matched);
            for (std::size_t i = 0; i + 1 < path.size(); ++i, ++at) {
                path[i] = static_cast<char>(dos::FarReadByte(environment, at));
                if (path[i] == 0) {
                    break;
                }
            }
            return path;
        }
        while (dos::FarReadByte(environment, at) != 0) {
            ++at;
        }
        ++at;
    }
    return path;
}

// Count byte, " /C ", the command in capitals, carriage return.
CommandLine CommandTail(std::string_view command) {
    CommandLine tail{};
    const std::size_t room = tail.size() - 2 - kRunAndExit.size();
    command = command.substr(0, std::min(command.size(), room));
    char* end = std::copy(kRunAndExit.begin(), kRunAndExit.end(), tail.begin() + 1);
    end = std::transform(command.begin(), command.end(), end,
                         [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
    tail[0] = static_cast<char>(end - (tail.data() + 1));
    *end = '\r';
    return tail;
}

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
    const Path interpreter = InterpreterPath();
    if (interpreter[0] == 0) {
        EndWithFailure(Failure::NoCommandInterpreter);
    }
    const auto tail = CommandTail(command);
    const std::uint16_t segment = dos::OwnSegment();
    const ExecParameters parameters{0,
                                    {dos::OwnOffset(tail.data()), segment},
                                    {kPspFirstFcb, segment},
                                    {kPspSecondFcb, segment}};

    std::uint16_t error = ResizeOwnBlock(dos::OccupiedParagraphs()).error;
    if (error == 0) {
        error = ExecProgram(interpreter.data(), &parameters);
    }
    // Asking for everything fails and tells how much there is.
    ResizeOwnBlock(ResizeOwnBlock(0xFFFF).largest);
    if (error != 0) {
        EndWithFailure(ExecFailure(error));
    }
}

}  // namespace platform
