// Screen and keyboard operations of the platform.
//
// Text mode is 80x25 colour text; graphics mode is 640x480 in 16 colours,
// with text in 80x30 cells of 8x16 pixels. Rows and columns count from 1.
// Every character written replaces its whole cell (glyph in the current
// colour, background colour 0), so printing blanks erases. Bytes below 32
// are drawn as their code page 437 glyphs: printing never moves the
// cursor other than one cell per byte, and never scrolls.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// What one PollKey delivered: empty, one byte for an ordinary key, or
// NUL and the scan code for an extended key (Del: NUL, 83). Four bytes,
// not three: a structure of four comes back from a call in a register.
struct alignas(4) KeyText {
    char bytes[2] = {0, 0};
    std::uint8_t length = 0;

    constexpr std::string_view view() const { return {bytes, length}; }
    constexpr bool empty() const { return length == 0; }
};

void SetTextMode();
void SetGraphicsMode();
void SetColour(int colour);
void Locate(int row, int column);
void PrintText(std::string_view text);
void PrintLine(std::string_view text);
void ClearScreen();
KeyText PollKey();

}  // namespace platform
