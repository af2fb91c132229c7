// Conventional memory and the child program: the launcher's block, what DOS
// writes when it loads a child, and the child itself.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/dos_services.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::uint32_t kConventionalTop = 655'360;
// Memory control blocks, the interpreter's and the child's environments
// and the child's PSP: what DOS rewrites above the shrunken block.
constexpr std::uint32_t kDosBookkeeping = 0x2800;
// Where the child's PSP lands above the block with DOS's usual environment.
constexpr std::uint32_t kChildPspDistance = 1'344;
constexpr std::string_view kGame = "FRUXOLIN.EXE";

std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
    return segment * 16u + offset;
}

// The first read after each game takes the "peek" snapshot; a test's peek
// range holds every read to it.
void StartReading(Pc& pc, std::uint32_t first, std::uint32_t count, std::string_view reader) {
    if (pc.peekPending) {
        pc.peekPending = false;
        internal::TakeSnapshot(pc, "peek");
    }
    if (count != 0 && pc.peekRange &&
        (first < pc.peekRange->first || first + count - 1 > pc.peekRange->last)) {
        throw std::logic_error(std::string(reader) + " outside the range the test allows");
    }
}

std::uint32_t HeldEnd(const Pc& pc) {
    return pc.childRunning ? pc.launcherBlockEnd : kConventionalTop;
}

std::uint8_t NextScribble(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<std::uint8_t>(state >> 24);
}

void ScribbleDosBookkeeping(Pc& pc) {
    for (std::uint32_t address = pc.launcherBlockEnd;
         address < pc.launcherBlockEnd + kDosBookkeeping; ++address) {
        internal::ByteAt(pc, address) = NextScribble(pc.scribbleState);
    }
}

// What the command interpreter prints when it finds no such program; the
// launcher carries on as after a game.
void ReportIllegalCommand(Pc& pc, std::string_view command) {
    if (pc.cursorColumn != 1) internal::EndLine(pc);
    internal::WriteText(pc, "Illegal command: " + internal::DosName(command) + ".", 7);
    internal::EndLine(pc);
}

}  // namespace
}  // namespace sim

namespace platform {

void RunProgram(std::string_view command) {
    sim::Pc& pc = sim::Machine();
    sim::internal::TakeSnapshot(pc, "run");
    ++pc.gamesRun;
    if (pc.runProgramFails) sim::internal::Fail(pc, Failure::NoCommandInterpreter);

    pc.launcherBlockEnd = (pc.OccupiedEnd() + 15) / 16 * 16;
    pc.childRunning = true;
    sim::ScribbleDosBookkeeping(pc);
    if (pc.game && sim::internal::DosName(command) == sim::kGame) {
        sim::ChildContext context{pc.launcherBlockEnd + sim::kChildPspDistance, pc.launcherBlockEnd,
                                  pc.memory.data()};
        pc.game(context);
    } else {
        sim::ReportIllegalCommand(pc, command);
    }
    pc.childRunning = false;
    pc.peekPending = true;
}

std::uint32_t FreeMemory() {
    const sim::Pc& pc = sim::Machine();
    return sim::kConventionalTop - pc.OccupiedEnd();
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    sim::Pc& pc = sim::Machine();
    const std::uint32_t linear = sim::Linear(segment, offset);
    sim::StartReading(pc, linear, 1, "PeekByte");
    return sim::internal::ByteAt(pc, linear);
}

void ReadMemory(std::uint16_t segment, std::uint16_t offset, std::span<char> into) {
    sim::Pc& pc = sim::Machine();
    if (offset + into.size() > 0x10000u) {
        throw std::logic_error("ReadMemory: the offset range wraps");
    }
    const std::uint32_t first = sim::Linear(segment, offset);
    sim::StartReading(pc, first, static_cast<std::uint32_t>(into.size()), "ReadMemory");
    std::copy_n(pc.memory.begin() + first, into.size(), into.begin());
}

void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value) {
    sim::Pc& pc = sim::Machine();
    if (count == 0) return;
    if (offset + count > 0x10000u) throw std::logic_error("FillMemory: the offset range wraps");
    std::uint32_t first = sim::Linear(segment, offset);
    if (first < pc.launcherSegment * 16u || first + count > sim::HeldEnd(pc)) {
        throw std::logic_error("FillMemory outside the memory the launcher holds");
    }
    std::fill_n(pc.memory.begin() + first, count, value);
}

}  // namespace platform
