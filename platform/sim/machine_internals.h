// What the parts of the simulated PC share among themselves and keep from
// tests: the passing of time, snapshots, DOS calls, screen writes and
// memory access.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "failures/fatal_error.h"
#include "platform/pc.h"
#include "platform/shared/clock_agreement.h"
#include "platform/shared/vectors_put_back.h"
#include "platform/sim/simulated_pc.h"

namespace sim {

// The way in to the model's own state, for the parts of the simulated PC.
struct Pc::Insides {
    using ScheduledKey = Pc::ScheduledKey;
    using ScheduledMouse = Pc::ScheduledMouse;
    using ScheduledBreak = Pc::ScheduledBreak;
    using OpenHandle = Pc::OpenHandle;
    static Model& Of(Pc& pc) { return pc.model_; }
    static const Model& Of(const Pc& pc) { return pc.model_; }
};

namespace internal {

inline auto& Model(Pc& pc) {
    return Pc::Insides::Of(pc);
}
inline const auto& Model(const Pc& pc) {
    return Pc::Insides::Of(pc);
}

// A line of Pc::Calls().
void LogCall(Pc& pc, std::string line);

// The parts of the DOS clock that agree with the real-time clock, and
// those parts set from it (platform/shared/clock_agreement.h).
platform::ClockParts AgreeingClockParts(const Pc& pc);
void SetDosClockParts(Pc& pc, platform::ClockParts parts);

// One hundredth passes: the clock (midnight moves the date on), inputs
// that have come due, then the deadline, which throws Stuck.
void Tick(Pc& pc);
void ApplyDueInputs(Pc& pc);

void TakeSnapshot(Pc& pc, std::string_view event);

// The start of every DOS call of the platform: DOS acts on a Ctrl+Break
// that has come due (Pc::PressCtrlBreak).
void EnterDos(Pc& pc);

// The video BIOS's number of a mode: 12h for graphics, 03h for the text
// modes (the startup screen's included).
std::uint8_t VideoModeNumber(ScreenMode mode);
// A mode set: clears the screen and homes the cursor, keeping the colour.
void SetMode(Pc& pc, ScreenMode mode);
// Writes each byte into the next cell in `colour`; after the last column
// the cursor goes on at the next row's start (Pc::offScreenWrites).
void WriteText(Pc& pc, std::string_view text, std::uint8_t colour);
void EndLine(Pc& pc);

// The pointer brought inside the driver's window.
void PlacePointer(MouseDriver& mouse, int x, int y);

// The hardware queries of platform/pc.h, answered by the display adapter
// and the mouse driver.
platform::Registers VideoBios(Pc& pc, platform::Registers in);
std::uint8_t BiosDataByte(Pc& pc, std::uint16_t offset);
std::uint8_t ReadPort(Pc& pc, std::uint16_t port);
std::uint16_t InterruptVectorOffset(Pc& pc, std::uint8_t vector);
platform::Registers CallMouseDriver(Pc& pc, platform::Registers in, const std::uint8_t* buffer);

// The byte at a linear address; an address outside the memory throws.
std::uint8_t& ByteAt(Pc& pc, std::uint32_t linear);

// The end of the memory the launcher's block may reach: 640 KiB less what
// the interpreter keeps at the top, or where a program a child left
// resident begins.
std::uint32_t MemoryTop(const Pc& pc);

inline constexpr std::uint8_t kMouseInterrupt = 0x33;
inline constexpr std::uint16_t kMouseDriverEntry = 0x0010;

// Every vector pointing into the BIOS, the mouse driver's into the driver.
void SetUpVectors(Pc& pc);
// A call through the vector, or of the mouse driver's event handler: it
// throws where the code called is no handler (Pc::memory).
void CallVector(Pc& pc, std::uint8_t vector);
void CallMouseEventHandler(Pc& pc, std::uint16_t events);

// What the launcher keeps of the vectors while a child runs, and undoes
// after it (Pc::RunProgram's description).
inline constexpr std::uint8_t kVectorsPutBack[] = {VECTORS_PUT_BACK};
struct VectorBefore {
    std::uint8_t number;
    std::uint16_t segment, offset;
};
using VectorsBefore = std::array<VectorBefore, std::size(kVectorsPutBack)>;
VectorsBefore KeepVectors(const Pc& pc);
void UndoWhatTheChildLeft(Pc& pc, const VectorsBefore& before);

// The next of the bytes DOS and the programs leave in memory, which no
// test can predict.
std::uint8_t Scribble(Pc& pc);

// The interpreter of Pc::interpreter at work for the launcher, around the
// child it runs, if any: what it writes into memory when it is loaded,
// where the game's PSP then lies, what it writes after the child.
void LoadInterpreter(Pc& pc);
std::uint32_t GamePspAddress(const Pc& pc);
void InterpreterAfterChild(Pc& pc);

// DOS file and program names are case-insensitive; DOS keeps them upper case.
std::string DosName(std::string_view name);

}  // namespace internal
}  // namespace sim
