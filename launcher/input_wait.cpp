#include "launcher/input_wait.h"

#include "platform/dos_services.h"

namespace launcher {

namespace {

constexpr std::uint32_t kPauseHundredths = 20;

// The clock starts again at 0 at midnight; a reading below the start means
// the day has turned, and the time before midnight still counts.
std::uint32_t ElapsedSince(std::uint32_t start, std::uint32_t now) {
    return now >= start ? now - start : now + platform::kHundredthsPerDay - start;
}

using Presses = std::array<devices::ButtonPresses, kMouseButtons>;

Presses TakePresses(devices::MouseServices& mouse) {
    Presses presses;
    for (std::int16_t button = 0; button < kMouseButtons; ++button) {
        presses[button] = mouse.MouseGetPresses(button);
    }
    return presses;
}

bool AnyPress(const Presses& presses) {
    for (const devices::ButtonPresses& counted : presses) {
        if (counted.count > 0) return true;
    }
    return false;
}

}  // namespace

void ShortPause() {
    const std::uint32_t start = platform::ClockHundredths();
    while (ElapsedSince(start, platform::ClockHundredths()) < kPauseHundredths) {
        platform::IdleUntilInterrupt();
    }
}

void FlushKeyboard() {
    while (!platform::PollKey().empty()) {
    }
}

void ForgetPresses(devices::MouseServices& mouse) {
    TakePresses(mouse);
}

InputEvent WaitForInput(devices::MouseServices& mouse) {
    ShortPause();
    for (;;) {
        const devices::MouseState state = mouse.MouseGetState();
        const platform::KeyText key = platform::PollKey();
        if (!key.empty()) {
            return {.kind = InputEvent::Kind::Key, .x = state.x, .y = state.y, .keyText = key};
        }
        if (state.buttons != 0) {
            return {.kind = InputEvent::Kind::Buttons,
                    .buttons = state.buttons,
                    .x = state.x,
                    .y = state.y,
                    .keyText = {}};
        }
        platform::IdleUntilInterrupt();
    }
}

KeyAndPresses WaitForKeyOrPress(devices::MouseServices& mouse) {
    KeyAndPresses input;
    for (;;) {
        input.presses = TakePresses(mouse);
        input.keyText = platform::PollKey();
        if (!input.keyText.empty() || AnyPress(input.presses)) return input;
        platform::IdleUntilInterrupt();
    }
}

}  // namespace launcher
