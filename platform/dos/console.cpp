// The console through the video BIOS. Characters go out one at a time with
// "write character and attribute" at a cursor we advance ourselves: it
// draws every byte as its glyph, fills the whole cell in graphics mode and
// never scrolls, unlike teletype output.
#include "platform/console.h"

#include <cstdint>

#include "platform/pc.h"

namespace platform {
namespace {

constexpr std::uint16_t kTextMode = 0x03;
constexpr std::uint16_t kGraphicsMode = 0x12;
constexpr int kColumns = 80;

struct ConsoleState {
    int colour = 7;
    int row = 1;
    int column = 1;
    int rows = 25;
};

ConsoleState console;

void PlaceCursor() {
    CallVideoBios(
        {.ax = 0x0200,
         .bx = 0,
         .dx = static_cast<std::uint16_t>((console.row - 1) << 8 | (console.column - 1))});
}

void SetMode(std::uint16_t mode, int rows) {
    CallVideoBios({.ax = mode});
    console.rows = rows;
    console.row = 1;
    console.column = 1;
}

void NextRow() {
    console.column = 1;
    if (console.row < console.rows) {
        ++console.row;
    }
}

}  // namespace

void SetTextMode() {
    SetMode(kTextMode, 25);
}

void SetGraphicsMode() {
    SetMode(kGraphicsMode, 30);
}

void SetColour(int colour) {
    console.colour = colour;
}

void Locate(int row, int column) {
    console.row = row;
    console.column = column;
    PlaceCursor();
}

void PrintText(std::string_view text) {
    for (char c : text) {
        CallVideoBios({.ax = static_cast<std::uint16_t>(0x0900 | static_cast<std::uint8_t>(c)),
                       .bx = static_cast<std::uint16_t>(console.colour),
                       .cx = 1});
        if (++console.column > kColumns) {
            NextRow();
        }
        PlaceCursor();
    }
}

void PrintLine(std::string_view text) {
    PrintText(text);
    NextRow();
    PlaceCursor();
}

void ClearScreen() {
    // A fill rather than a mode set: setting the mode again would also
    // reset the mouse driver's pointer.
    CallVideoBios({.ax = 0x0600,
                   .bx = 0,
                   .cx = 0,
                   .dx = static_cast<std::uint16_t>((console.rows - 1) << 8 | (kColumns - 1))});
    Locate(1, 1);
}

}  // namespace platform
