// The launcher's own mouse pointer: an arrow drawn by inverting the screen
// under it, confined to the area around the letter panel.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "devices/mouse_services.h"

namespace launcher {

using PointerMasks = std::array<std::uint8_t, 64>;

// The 16-bit two's-complement reading of a pattern of at most 16
// characters, the last character being bit 0. Any character other than "1"
// counts as 0 but still takes its bit.
void BitsToWord(std::string_view bits, std::int16_t& result);

// An all-ones screen mask, so every screen pixel shows through, then the
// cursor mask of the arrow's rows, each word low byte first.
PointerMasks BuildPointerMasks();

// Installs the arrow with its hot spot at the tip, limits it to the panel's
// area, shows it and places it on the panel.
void SetUpPointer(devices::MouseServices& mouse);

}  // namespace launcher
