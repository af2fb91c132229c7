// The question at the end of every cycle whether to play another game.
#pragma once

#include <array>
#include <cstdint>

#include "devices/mouse_services.h"
#include "launcher/screen_picture.h"

namespace launcher {

// Drawn at rows 19 to 23 from column 1.
inline constexpr std::array<PictureLine<34>, 5> ReplayBox = {
    Picture("{================================}"), Picture("!                  (~~~~;~~~~~~) !"),
    Picture("! Noch ein Spiel ? | Ja | Nein | !"), Picture("!                  @~~~~`~~~~~~$ !"),
    Picture("[================================]"),
};

// What the player answered: "J" plays again, "N" ends. Zero, so that the
// cycle's state starts as zeros, stands for no answer yet.
enum class ReplayAnswer : std::uint8_t { NotGiven, PlayAgain, End };

// Waits until the player plays again or ends; never returns NotGiven.
ReplayAnswer ReplayPrompt(devices::MouseServices& mouse);

}  // namespace launcher
