// The memory of a program that stands in for the game, and the score it
// leaves there as the demo game does: the marker and the digits above its
// own image, at the place the launcher found by the demo game's search
// looks for them.
#pragma once

#include <cstdint>

#include "game/hand_over.h"
#include "game/psp_chain.h"

namespace stand_in {

struct GameMemory {
    std::uint16_t psp = 0;
    fruxolin::MemoryBlock game;      // the stand-in's own block
    fruxolin::MemoryBlock launcher;  // the block of the launcher that started it
    std::uint32_t usedBytes = 0;     // its image, data and stack, from the PSP on
};

GameMemory OwnMemory();

// The place for the score, searched from `after` bytes past the end of the
// launcher's block.
fruxolin::HandOverPlace ScorePlace(const GameMemory& memory, std::uint32_t after = 0);

// The marker and the score's digit values at the place.
void LeaveScore(const GameMemory& memory, fruxolin::HandOverPlace place, std::uint32_t score);

}  // namespace stand_in
