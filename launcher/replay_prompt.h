// The question at the end of every cycle whether to play another game.
#pragma once

#include <cstdint>

#include "devices/mouse_services.h"

namespace launcher {

// What the player answered: "J" plays again, "N" ends. Zero, so that the
// cycle's state starts as zeros, stands for no answer yet.
enum class ReplayAnswer : std::uint8_t { NotGiven, PlayAgain, End };

// Waits until the player plays again or ends; never returns NotGiven.
ReplayAnswer ReplayPrompt(devices::MouseServices& mouse);

}  // namespace launcher
