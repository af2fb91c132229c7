// The child program: the launcher's block shrunk for it, what DOS writes
// when it loads a child, the child itself, and the launcher taking its
// memory back from its program file afterwards.
#include <algorithm>
#include <string>
#include <vector>

#include "failures/reload_failures.h"
#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/shared/current_folder.h"
#include "platform/shared/direct_run.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

// Memory control blocks, the interpreter's and the child's environments
// and the child's PSP: what DOS rewrites above the shrunken block.
constexpr std::uint32_t kDosBookkeeping = 0x2800;
// Where the child's PSP lands above the block when the launcher runs it
// itself: the child's environment and two memory control blocks, as
// measured under FreeDOS.
constexpr std::uint32_t kDirectChildPspDistance = 208;
constexpr std::string_view kGame = "FRUXOLIN.EXE";

void ScribbleLentMemory(Pc& pc, platform::LentMemory lent) {
    for (std::byte& byte : lent) byte = std::byte{internal::Scribble(pc)};
}

void ScribbleDosBookkeeping(Pc& pc) {
    for (std::uint32_t address = sim::internal::Model(pc).launcherBlockEnd;
         address < sim::internal::Model(pc).launcherBlockEnd + kDosBookkeeping; ++address) {
        internal::ByteAt(pc, address) = internal::Scribble(pc);
    }
}

// What the command interpreter prints when it finds no such program; the
// launcher carries on as after a game.
void ReportIllegalCommand(Pc& pc, std::string_view command) {
    if (pc.cursorColumn != 1) internal::EndLine(pc);
    internal::WriteText(pc, "Illegal command: " + internal::DosName(command) + ".", 7);
    internal::EndLine(pc);
}

// The same of FreeCOM, which the launcher prints itself where it runs the
// program itself, at the cursor.
void ReportNotFound(Pc& pc, std::string_view command) {
    internal::WriteText(pc,
                        std::string(platform::kNotFoundBefore) + internal::DosName(command) +
                            std::string(platform::kNotFoundAfter),
                        7);
    internal::EndLine(pc);
}

void WriteLine(Pc& pc, std::string_view text) {
    internal::WriteText(pc, text, 7);
    internal::EndLine(pc);
}

// The launcher cannot go on: its message on the cleared screen of the start
// video mode, a key pressed after it was shown, the end.
[[noreturn]] void ReportReloadFailure(Pc& pc, std::string_view message, bool namesTheFile) {
    internal::SetMode(pc, ScreenMode::Startup);
    WriteLine(pc, message);
    if (namesTheFile) WriteLine(pc, pc.programPath);
    WriteLine(pc, RELOAD_HIT_ANY_KEY_TEXT);
    // Keys typed before, waiting in the buffer or still to come due, are
    // taken away unread.
    const auto typedBefore = std::find_if(
        sim::internal::Model(pc).pendingKeys.begin(), sim::internal::Model(pc).pendingKeys.end(),
        [&pc](const Pc::Insides::ScheduledKey& key) { return key.due > pc.elapsed; });
    sim::internal::Model(pc).pendingKeys.erase(sim::internal::Model(pc).pendingKeys.begin(),
                                               typedBefore);
    sim::internal::Model(pc).keyBuffer.clear();
    sim::internal::Model(pc).failurePending = true;
    while (platform::PollKey().empty()) {
    }
    platform::EndProgram();
}

// The block grows back and the transient part is read back over whatever
// the child left there; the run ends where that fails.
void GrowBackAndReload(Pc& pc, const std::vector<std::uint8_t>& transient) {
    if (internal::MemoryTop(pc) < sim::internal::Model(pc).launcherBlockEnd + transient.size()) {
        ReportReloadFailure(pc, RELOAD_NO_MEMORY_TEXT, false);
    }
    switch (pc.programFile) {
        case ProgramFile::Intact: break;
        case ProgramFile::Missing: ReportReloadFailure(pc, RELOAD_FILE_MISSING_TEXT, true);
        case ProgramFile::Unreadable:
        case ProgramFile::ReadEndsEarly: ReportReloadFailure(pc, RELOAD_FILE_UNREADABLE_TEXT, true);
        case ProgramFile::Changed:
        case ProgramFile::Short: ReportReloadFailure(pc, RELOAD_FILE_CHANGED_TEXT, true);
    }
    std::copy(transient.begin(), transient.end(),
              pc.memory.begin() + sim::internal::Model(pc).launcherBlockEnd);
}

// What a child finds: the launcher's block shrunk, the memory above it
// given away, the vectors DOS had.
struct GivenAway {
    std::vector<std::uint8_t> transient;  // what the program file gives back
    bool ownHandlers;
    internal::VectorsBefore vectors;
    platform::ClockParts clockBefore;  // what of the DOS clock kept time before
};

GivenAway GiveMemoryAway(Pc& pc) {
    sim::internal::Model(pc).launcherBlockEnd = (pc.OccupiedEnd() + 15) / 16 * 16;
    const auto transient = pc.memory.begin() + sim::internal::Model(pc).launcherBlockEnd;
    GivenAway given{{transient, transient + pc.launcherTransient}, pc.ownHandlers, {}, {}};
    sim::internal::Model(pc).childRunning = true;
    // The child starts with the vectors the launcher found, and DOS puts
    // them back from its PSP when it ends; the launcher sets its own again.
    platform::KeepCurrentFolder();
    pc.ownHandlers = false;
    ScribbleDosBookkeeping(pc);
    given.vectors = internal::KeepVectors(pc);
    given.clockBefore = internal::AgreeingClockParts(pc);
    return given;
}

void TakeMemoryBack(Pc& pc, const GivenAway& given) {
    sim::internal::Model(pc).childRunning = false;
    internal::UndoWhatTheChildLeft(pc, given.vectors);
    GrowBackAndReload(pc, given.transient);
    internal::SetDosClockParts(
        pc, platform::PartsToSet(given.clockBefore, internal::AgreeingClockParts(pc)));
    pc.ownHandlers = given.ownHandlers;
    platform::PutBackCurrentFolder();
}

}  // namespace

namespace internal {

std::uint8_t Scribble(Pc& pc) {
    std::uint32_t& state = Model(pc).scribbleState;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<std::uint8_t>(state >> 24);
}

}  // namespace internal

}  // namespace sim

namespace platform {

void RunProgram(std::string_view command, LentMemory lent, ProgramStart start) {
    sim::Pc& pc = sim::Machine();
    sim::internal::TakeSnapshot(pc, "run");
    ++pc.gamesRun;
    sim::internal::EnterDos(pc);
    const bool itself = start == ProgramStart::Itself;
    if (!itself && pc.runProgramFails)
        failures::EndWithFailure(failures::Failure::NoCommandInterpreter);
    // The game lies in the folder the launcher was started in.
    const bool found = pc.game && sim::internal::DosName(command) == sim::kGame &&
                       pc.currentDrive == 'C' && pc.currentFolders.at('C') == "\\";
    // Nothing to run: the launcher's memory stays as it is.
    if (itself && !found) {
        sim::ReportNotFound(pc, command);
        sim::internal::Model(pc).peekPending = true;
        return;
    }

    const sim::GivenAway given = sim::GiveMemoryAway(pc);
    sim::ScribbleLentMemory(pc, lent);
    if (!itself) sim::internal::LoadInterpreter(pc);
    if (found) {
        const std::uint32_t blockEnd = sim::internal::Model(pc).launcherBlockEnd;
        sim::ChildContext context{
            itself ? blockEnd + sim::kDirectChildPspDistance : sim::internal::GamePspAddress(pc),
            blockEnd, pc.memory.data()};
        pc.game(context);
    } else {
        sim::ReportIllegalCommand(pc, command);
    }
    if (!itself) sim::internal::InterpreterAfterChild(pc);
    sim::TakeMemoryBack(pc, given);
    sim::internal::Model(pc).peekPending = true;
}

bool RunInterpreterAlone() {
    sim::Pc& pc = sim::Machine();
    sim::internal::EnterDos(pc);
    if (pc.runProgramFails) return false;
    const sim::GivenAway given = sim::GiveMemoryAway(pc);
    sim::internal::LoadInterpreter(pc);
    sim::internal::InterpreterAfterChild(pc);
    sim::TakeMemoryBack(pc, given);
    return true;
}

}  // namespace platform
