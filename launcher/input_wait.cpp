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

InputEvent WaitForInput(devices::MouseServices& mouse) {
    InputEvent event;
    ShortPause();
    while (event.buttons == 0) {
        mouse.MouseGetState(event.x, event.y, event.buttons);
        event.keyText = platform::PollKey();
        if (!event.keyText.empty()) event.buttons = -1;
    }
    return event;
}

}  // namespace launcher
