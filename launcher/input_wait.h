// The waits every input of the launcher goes through: busy polls paced by
// a short pause, so no two inputs are taken less than 0.2 seconds apart.
#pragma once

#include <cstdint>

#include "devices/mouse_services.h"
#include "platform/console.h"

namespace launcher {

struct InputEvent {
    // Above 0: the mouse button bits that ended the wait; -1: a key did.
    std::int16_t buttons = 0;
    // The pointer in pixels at the last look, also when a key ended the wait.
    std::int16_t x = 0;
    std::int16_t y = 0;
    platform::KeyText keyText;
};

// Returns once the clock has moved on by 0.2 seconds, midnight included.
void ShortPause();

// Discards every key that is waiting.
void FlushKeyboard();

// A pause, then polls until a mouse button is down or a key has been read.
// The mouse is looked at first in every pass, so a key read in the same
// pass wins over a button.
InputEvent WaitForInput(devices::MouseServices& mouse);

}  // namespace launcher
