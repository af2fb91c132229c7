// The few things the game needs of the PC and of DOS: the text screen, the
// keyboard, the BIOS timer, its environment block and one text file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/fruit_catch.h"
#include "game/text_screen.h"

namespace fruxolin::dos {

// Colour text mode 80x25, cleared; the cursor is hidden while playing and
// back when leaving.
void StartTextScreen();
void LeaveTextScreen();
void Show(const TextScreen& screen);

// The BIOS timer count, 18.2 a second (its low word; it wraps).
std::uint16_t TimerTicks();

enum class Key : std::uint8_t { kNone, kLeft, kRight, kEscape, kOther };
// The next key typed, without waiting.
Key NextKey();
void DiscardKeys();

// The game's environment block, as far as it fits the copy.
std::span<const char> EnvironmentBlock();

// Creates or replaces a file and writes the text into it; a file that
// cannot be written is left as it is, since only a test asks for one.
void WriteTextFile(std::string_view name, std::string_view text);

}  // namespace fruxolin::dos
