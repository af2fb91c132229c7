// Text drawn straight into the four planes of the 640x480 16-colour mode,
// with the glyphs the video BIOS draws there. Each byte becomes its 8x16
// glyph in the colour and the rest of its cell colour 0, exactly as "write
// character and attribute" leaves it, at a fraction of the cost of a BIOS
// call a byte.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform::dos {

// Draws the text from the cell at row, column (from 0) on; it must end
// within the row. The glyphs are those the BIOS draws with: where the mode
// set pointed vector 43h, looked up at every call as the BIOS does. On
// cells known to be blank, blanks may be left out.
void DrawPlaneText(int row, int column, std::string_view text, int colour, bool onBlankCells);

}  // namespace platform::dos
