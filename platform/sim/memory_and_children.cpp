// Conventional memory and the child program: the launcher's block, what DOS
// writes when it loads a child, and the child itself.
#include <stdexcept>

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
    sim::internal::EnterDos(pc);
    if (pc.runProgramFails) EndWithFailure(Failure::NoCommandInterpreter);

    pc.launcherBlockEnd = (pc.OccupiedEnd() + 15) / 16 * 16;
    pc.childRunning = true;
    // The game starts with the vectors the launcher found, and DOS puts
    // them back from its PSP when it ends; the launcher sets its own again.
    const bool ownHandlers = pc.ownHandlers;
    pc.ownHandlers = false;
    sim::ScribbleDosBookkeeping(pc);
    if (pc.game && sim::internal::DosName(command) == sim::kGame) {
        sim::ChildContext context{pc.launcherBlockEnd + sim::kChildPspDistance, pc.launcherBlockEnd,
                                  pc.memory.data()};
        pc.game(context);
    } else {
        sim::ReportIllegalCommand(pc, command);
    }
    pc.childRunning = false;
    pc.ownHandlers = ownHandlers;
    pc.peekPending = true;
}

std::uint32_t FreeMemory() {
    const sim::Pc& pc = sim::Machine();
    return sim::kConventionalTop - pc.OccupiedEnd();
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    sim::Pc& pc = sim::Machine();
    if (pc.peekPending) {
        pc.peekPending = false;
        sim::internal::TakeSnapshot(pc, "peek");
    }
    const std::uint32_t linear = sim::Linear(segment, offset);
    if (pc.peekRange && (linear < pc.peekRange->first || linear > pc.peekRange->last)) {
        throw std::logic_error("PeekByte outside the range the test allows");
    }
    return sim::internal::ByteAt(pc, linear);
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
