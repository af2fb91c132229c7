// The console: an 80-column screen of cells in text or graphics mode, and
// the keys the keyboard BIOS hands out.
#include "platform/console.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "failures/fatal_error.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr int kColumns = 80;

int RowsOf(ScreenMode mode) {
    return mode == ScreenMode::Graphics ? 30 : 25;
}

void Blank(Pc& pc, Cell blank) {
    for (auto& row : pc.screen.cells) row.fill(blank);
    pc.cursorRow = 1;
    pc.cursorColumn = 1;
}

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

std::string CursorPlace(const Pc& pc) {
    return std::to_string(pc.cursorRow) + ' ' + std::to_string(pc.cursorColumn);
}

}  // namespace

std::string Screen::text(int row, int column, int length) const {
    std::string characters;
    for (int c = column; c < column + length && c <= kColumns; ++c) {
        characters += static_cast<char>(at(row, c).character);
    }
    return characters;
}

std::string Screen::line(int row) const {
    std::string characters = text(row, 1, kColumns);
    characters.erase(characters.find_last_not_of(' ') + 1);
    return characters;
}

namespace internal {

std::uint8_t VideoModeNumber(ScreenMode mode) {
    return mode == ScreenMode::Graphics ? 0x12 : 0x03;
}

void SetMode(Pc& pc, ScreenMode mode) {
    TakeSnapshot(pc, "mode");
    pc.screen.mode = mode;
    pc.screen.rows = RowsOf(mode);
    // The BIOS clears a text screen to blanks in light grey; graphics
    // memory is cleared to colour 0.
    Blank(pc, Cell{' ', static_cast<std::uint8_t>(mode == ScreenMode::Graphics ? 0 : 7)});
}

void WriteText(Pc& pc, std::string_view text, std::uint8_t colour) {
    bool wrapped = false;
    for (char byte : text) {
        if (wrapped) ++pc.offScreenWrites;
        pc.screen.cells[pc.cursorRow - 1][pc.cursorColumn - 1] =
            Cell{static_cast<std::uint8_t>(byte), colour};
        ++pc.cursorColumn;
        if (pc.cursorColumn > kColumns) {
            EndLine(pc);
            wrapped = true;
        }
    }
}

void EndLine(Pc& pc) {
    // Nothing scrolls: every line end on the last row stays on it.
    pc.cursorRow = std::min(pc.cursorRow + 1, pc.screen.rows);
    pc.cursorColumn = 1;
}

}  // namespace internal
}  // namespace sim

namespace platform {
namespace {

constexpr std::uint8_t kKeyboardServiceVector = 0x16;

}  // namespace

void SetTextMode() {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "SetTextMode");
    sim::internal::SetMode(pc, sim::ScreenMode::Text);
}

void SetGraphicsMode() {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "SetGraphicsMode");
    sim::internal::SetMode(pc, sim::ScreenMode::Graphics);
}

void SetColour(int colour) {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "SetColour " + std::to_string(colour));
    if (colour < 0 || colour > 15) throw std::logic_error("colour outside the 16-colour palette");
    pc.currentColour = static_cast<std::uint8_t>(colour);
}

void Locate(int row, int column) {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "Locate " + std::to_string(row) + ' ' + std::to_string(column));
    pc.cursorRow = std::clamp(row, 1, pc.screen.rows);
    pc.cursorColumn = std::clamp(column, 1, sim::kColumns);
    if (pc.cursorRow != row || pc.cursorColumn != column) ++pc.offScreenWrites;
}

void PrintText(std::string_view text) {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "PrintText " + sim::CursorPlace(pc) + ' ' + sim::Quoted(text));
    sim::internal::WriteText(pc, text, pc.currentColour);
}

void PrintLine(std::string_view text) {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "PrintLine " + sim::CursorPlace(pc) + ' ' + sim::Quoted(text));
    sim::internal::WriteText(pc, text, pc.currentColour);
    sim::internal::EndLine(pc);
    // The report's last line: its key wait takes the "failure" snapshot.
    if (text == failures::kFailurePrompt) sim::internal::Model(pc).failurePending = true;
}

void ClearScreen() {
    sim::Pc& pc = sim::Machine();
    sim::internal::LogCall(pc, "ClearScreen");
    sim::internal::TakeSnapshot(pc, "clear");
    sim::Blank(pc, sim::Cell{' ', 0});
}

KeyText PollKey() {
    sim::Pc& pc = sim::Machine();
    if (sim::internal::Model(pc).failurePending) {
        sim::internal::Model(pc).failurePending = false;
        sim::internal::TakeSnapshot(pc, "failure");
    }
    sim::internal::CallVector(pc, kKeyboardServiceVector);
    sim::internal::ApplyDueInputs(pc);
    KeyText key;
    if (!sim::internal::Model(pc).keyBuffer.empty()) {
        key = sim::internal::Model(pc).keyBuffer.front();
        sim::internal::Model(pc).keyBuffer.erase(sim::internal::Model(pc).keyBuffer.begin());
    }
    sim::internal::Tick(pc);
    return key;
}

}  // namespace platform
