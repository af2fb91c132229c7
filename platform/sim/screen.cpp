// The console: an 80-column screen of cells in text or graphics mode.
#include <algorithm>
#include <stdexcept>

#include "platform/console.h"
#include "platform/fatal_error.h"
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

void SetMode(Pc& pc, ScreenMode mode) {
    TakeSnapshot(pc, "mode");
    pc.screen.mode = mode;
    pc.screen.rows = RowsOf(mode);
    // The BIOS clears a text screen to blanks in light grey; graphics
    // memory is cleared to colour 0.
    Blank(pc, Cell{' ', static_cast<std::uint8_t>(mode == ScreenMode::Graphics ? 0 : 7)});
}

void WriteText(Pc& pc, std::string_view text, std::uint8_t colour) {
    for (char byte : text) {
        if (pc.cursorColumn > kColumns) {
            ++pc.offScreenWrites;
            continue;
        }
        pc.screen.cells[pc.cursorRow - 1][pc.cursorColumn - 1] =
            Cell{static_cast<std::uint8_t>(byte), colour};
        ++pc.cursorColumn;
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

void SetTextMode() {
    sim::internal::SetMode(sim::Machine(), sim::ScreenMode::Text);
}

void SetGraphicsMode() {
    sim::internal::SetMode(sim::Machine(), sim::ScreenMode::Graphics);
}

void SetColour(int colour) {
    if (colour < 0 || colour > 15) throw std::logic_error("colour outside the 16-colour palette");
    sim::Machine().currentColour = static_cast<std::uint8_t>(colour);
}

void Locate(int row, int column) {
    sim::Pc& pc = sim::Machine();
    pc.cursorRow = std::clamp(row, 1, pc.screen.rows);
    pc.cursorColumn = std::clamp(column, 1, sim::kColumns);
    if (pc.cursorRow != row || pc.cursorColumn != column) ++pc.offScreenWrites;
}

void PrintText(std::string_view text) {
    sim::Pc& pc = sim::Machine();
    sim::internal::WriteText(pc, text, pc.currentColour);
}

void PrintLine(std::string_view text) {
    sim::Pc& pc = sim::Machine();
    PrintText(text);
    sim::internal::EndLine(pc);
    // The report's last line: its key wait takes the "failure" snapshot.
    if (text == kFailurePrompt) pc.failurePending = true;
}

void ClearScreen() {
    sim::Pc& pc = sim::Machine();
    sim::internal::TakeSnapshot(pc, "clear");
    sim::Blank(pc, sim::Cell{' ', 0});
}

}  // namespace platform
