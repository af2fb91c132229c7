// What the parts of the simulated PC share among themselves and keep from
// tests: the passing of time, snapshots, DOS calls, screen writes and
// memory access.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fatal_error.h"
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

// The byte at a linear address; an address outside the memory throws.
std::uint8_t& ByteAt(Pc& pc, std::uint32_t linear);

// DOS file and program names are case-insensitive; DOS keeps them upper case.
std::string DosName(std::string_view name);

}  // namespace internal
}  // namespace sim
