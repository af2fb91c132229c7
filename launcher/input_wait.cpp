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

std::array<ButtonPresses, kMouseButtons> TakePresses(devices::MouseServices& mouse) {
    std::array<ButtonPresses, kMouseButtons> presses;
    for (std::int16_t button = 0; button < kMouseButtons; ++button) {
        ButtonPresses& counted = presses[button];
        mouse.MouseGetPresses(button, counted.count, counted.x, counted.y);
    }
    return presses;
}

bool AnyPress(const std::array<ButtonPresses, kMouseButtons>& presses) {
    for (const ButtonPresses& counted : presses) {
        if (counted.count > 0) return true;
    }
    return false;
}

}  // namespace

void ShortPause() {
    const std::uint32_t start = platform::ClockHundredths();
    while (ElapsedSince(start, platform::ClockHundredths()) < kPauseHundredths) {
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
    InputEvent event;
    ShortPause();
    for (;;) {
        mouse.MouseGetState(event.x, event.y, event.buttons);
        event.keyText = platform::PollKey();
        if (!event.keyText.empty()) {
            event.kind = InputEvent::Kind::Key;
            event.buttons = 0;
            return event;
        }
        if (event.buttons != 0) return event;
    }
}

KeyAndPresses WaitForKeyOrPress(devices::MouseServices& mouse) {
    KeyAndPresses input;
    do {
        input.presses = TakePresses(mouse);
        input.keyText = platform::PollKey();
    } while (input.keyText.empty() && !AnyPress(input.presses));
    return input;
}

}  // namespace launcher
