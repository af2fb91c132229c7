// What the player sees: the title page, the round as it is played (score,
// time and streak factor always on the top line) and the closing box.
// German texts in code page 437.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/fruit_catch.h"
#include "game/text_screen.h"

namespace fruxolin {

void DrawTitle(TextScreen& screen);
void DrawRound(const FruitCatch& round, TextScreen& screen);
// Drawn over the last frame of the round, so the field stays visible.
void DrawRoundEnd(std::uint32_t score, TextScreen& screen);
// One line on an empty screen, for a start that goes no further.
void DrawMessage(std::string_view message, TextScreen& screen);

}  // namespace fruxolin
