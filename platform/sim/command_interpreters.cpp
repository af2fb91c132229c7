// The command interpreters of Pc::Interpreter: what each writes into the
// memory above the launcher's block while it runs a command, and where it
// lets the game be loaded.
#include "platform/sim/machine_internals.h"

namespace sim::internal {

namespace {

using Interpreter = Pc::Interpreter;

// From the launcher's block end, as measured.
constexpr std::uint32_t kComPspAt = 144;
constexpr std::uint32_t kPspBytes = 256;
constexpr std::uint32_t kComFileBytes = 37'557;
// A .COM program's stack starts at the top of its 64 KiB.
constexpr std::uint32_t kComStackTop = kComPspAt + 0x10000;
constexpr std::uint32_t kStartUpStackBytes = 4;
constexpr std::uint32_t kTransientPartBytes = 28'032;
constexpr std::uint32_t kWholeCopyAt = 160;
constexpr std::uint32_t kWholeCopyEnd = 76'976;
constexpr std::uint32_t kSwappedImageEnd = 83'029;

constexpr std::uint32_t kOutsideMemoryGamePsp = 1'344;
constexpr std::uint32_t kSmallResidentGamePsp = 6'160;
constexpr std::uint32_t kStubGamePsp = 3'168;

// Its image: bytes of every kind, as code and data are.
void WriteImage(Pc& pc, std::uint32_t from, std::uint32_t to) {
    for (std::uint32_t address = from; address < to; ++address) ByteAt(pc, address) = Scribble(pc);
}

std::uint32_t BlockEnd(const Pc& pc) {
    return Model(pc).launcherBlockEnd;
}

}  // namespace

void LoadInterpreter(Pc& pc) {
    ++pc.interpreterRuns;
    const std::uint32_t end = BlockEnd(pc);
    switch (pc.interpreter) {
        case Interpreter::OutsideMemory: break;
        case Interpreter::SmallResident:
            WriteImage(pc, end + kComPspAt + kPspBytes,
                       end + kComPspAt + kPspBytes + kComFileBytes);
            WriteImage(pc, end + kComStackTop - kStartUpStackBytes, end + kComStackTop);
            WriteImage(pc, MemoryTop(pc) - kTransientPartBytes, MemoryTop(pc));
            break;
        case Interpreter::LoadedWhole:
        case Interpreter::SwappedBack: WriteImage(pc, end + kWholeCopyAt, end + kWholeCopyEnd);
    }
}

std::uint32_t GamePspAddress(const Pc& pc) {
    const std::uint32_t end = BlockEnd(pc);
    switch (pc.interpreter) {
        case Interpreter::OutsideMemory: return end + kOutsideMemoryGamePsp;
        case Interpreter::SmallResident: return end + kSmallResidentGamePsp;
        case Interpreter::LoadedWhole: return end + kWholeCopyEnd;
        case Interpreter::SwappedBack: return end + kStubGamePsp;
    }
    return end;
}

void InterpreterAfterChild(Pc& pc) {
    if (pc.interpreter == Interpreter::SwappedBack) {
        WriteImage(pc, BlockEnd(pc) + kStubGamePsp, BlockEnd(pc) + kSwappedImageEnd);
    }
}

}  // namespace sim::internal
