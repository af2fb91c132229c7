// The few things the game needs of the PC and of DOS: the text screen, the
// keyboard, the BIOS timer and where DOS's chain of memory blocks starts.
#pragma once

#include <cstdint>

#include "game/fruit_catch.h"
#include "game/psp_chain.h"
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

// The segment of the first memory control block: the word below the list
// of lists that INT 21h AH=52h points ES:BX at.
std::uint16_t FirstMemoryControlBlock();

// The launcher's block as the program at ownPsp finds it on this PC.
MemoryBlock FindLauncher(std::uint16_t ownPsp);

}  // namespace fruxolin::dos
