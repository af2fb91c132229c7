// A few lines about where the game's memory lies, written to a file when
// the environment asks for it, so that a benchmark can compare the memory
// the game gets with and without the launcher underneath.
#pragma once

#include <cstddef>
#include <span>

#include "game/psp_chain.h"

namespace fruxolin {

// Room enough for the whole report.
inline constexpr std::size_t kMemoryReportLength = 128;

// "name=value" lines in decimal, each ended by CR LF: game_psp,
// game_block_bytes, launcher_psp, launcher_block_bytes. When the game runs
// without the launcher, the launcher lines describe the block taken for
// its (launcher_block.h): whatever program is two parents up.
std::size_t ComposeMemoryReport(MemoryBlock game, MemoryBlock launcher, std::span<char> text);

}  // namespace fruxolin
