// Where the launcher lets the pointer go and where it puts it. Windows are
// in text rows and columns from 1, which the mouse services turn into
// pixels (8 a row and a column in the 640x480 mode); places are pixels.
#pragma once

#include <cstdint>

namespace launcher {

struct TextWindow {
    std::int16_t top, left, bottom, right;
};

struct PointerPlace {
    std::int16_t x, y;
};

// Around the letter panel: x 32 to 584, y 24 to 168.
inline constexpr TextWindow kPanelWindow{4, 5, 22, 74};
// Once a name is finished, the upper screen: x 0 to 632, y 0 to 392.
inline constexpr TextWindow kUpperScreenWindow{1, 1, 50, 80};
// At the replay question: x 32 to 584, y 24 to 392.
inline constexpr TextWindow kReplayWindow{4, 5, 50, 74};

// On the panel, over no cell, where each cycle's pointer starts.
inline constexpr PointerPlace kPanelStart{44, 77};
// Asked for as it is: a window that starts further in holds the pointer at
// its own top-left corner.
inline constexpr PointerPlace kTopLeftCorner{0, 0};

}  // namespace launcher
