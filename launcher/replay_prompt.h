// The question at the end of every cycle whether to play another game.
#pragma once

#include <array>
#include <string_view>

#include "devices/mouse_services.h"
#include "launcher/screen_picture.h"

namespace launcher {

// Drawn at rows 19 to 23 from column 1.
inline constexpr std::array<PictureLine<34>, 5> ReplayBox = {
    Picture("{================================}"), Picture("!                  (~~~~;~~~~~~) !"),
    Picture("! Noch ein Spiel ? | Ja | Nein | !"), Picture("!                  @~~~~`~~~~~~$ !"),
    Picture("[================================]"),
};

// "J" to play again or "N" to end; waits until one of them is given.
std::string_view ReplayPrompt(devices::MouseServices& mouse);

}  // namespace launcher
