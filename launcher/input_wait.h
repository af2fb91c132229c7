// The waits every input of the launcher goes through: polls that rest the
// processor until the next interrupt between their looks. The
// replay prompt's wait is paced by a short pause and samples the buttons;
// the name entry's wait takes every key as it comes and every press of a
// button once, however quick or long.
#pragma once

#include <array>
#include <cstdint>

#include "devices/mouse_services.h"
#include "platform/console.h"

namespace launcher {

struct InputEvent {
    // What ended the wait: mouse buttons down, or a key.
    enum class Kind : std::uint8_t { Buttons, Key };
    Kind kind = Kind::Buttons;
    // The button bits that ended the wait; 0 when a key did, even with
    // buttons down.
    std::int16_t buttons = 0;
    // The pointer in pixels at the last look, also when a key ended the wait.
    std::int16_t x = 0;
    std::int16_t y = 0;
    platform::KeyText keyText;  // "" when buttons ended the wait
};

inline constexpr int kMouseButtons = 3;

// What one look found: a key, presses, or both.
struct KeyAndPresses {
    platform::KeyText keyText;                                  // "" when no key was waiting
    std::array<devices::ButtonPresses, kMouseButtons> presses;  // left, right, middle
};

// Returns once the clock has moved on by 0.2 seconds, midnight included.
void ShortPause();

// Discards every key that is waiting.
void FlushKeyboard();

// Forgets the presses the driver has counted so far.
void ForgetPresses(devices::MouseServices& mouse);

// A pause, then polls until a mouse button is down or a key has been read.
// The mouse is looked at first in every pass, so a key read in the same
// pass wins over a button. A button held down ends every wait.
InputEvent WaitForInput(devices::MouseServices& mouse);

// Polls without a pause until a key has been read or a button has been
// pressed since the last look; each pass reads the press counts, then at
// most one key. A press is reported once, held or not.
KeyAndPresses WaitForKeyOrPress(devices::MouseServices& mouse);

}  // namespace launcher
