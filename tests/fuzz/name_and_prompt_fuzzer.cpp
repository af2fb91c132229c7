// Whatever a player presses and however the mouse moves, the name entry
// keeps a name of at most 21 characters of the keyboard's name alphabet and
// shows its first 20, the replay prompt answers only "J" or "N", and nothing
// is drawn off the screen. Rounds of name entry and prompt repeat while the
// answer is "J"; when the inputs run out the player simply stops, and the
// run ends Stuck, as any real one would wait, but only once the launcher
// has read every key: a launcher that hangs is caught.
//
// Input: a word, how many hundredths before midnight the player starts
// (the clock starts again at 0 there); then a list of events of two or
// six bytes. The first byte says what (its two low bits) and how many
// hundredths after the event before it (the rest): a key, an extended key,
// or a mouse state of a word for x, a word for y and a byte of buttons.
#include <memory>
#include <string>
#include <string_view>

#include "devices/mouse_services.h"
#include "launcher/name_entry.h"
#include "launcher/pointer_shape.h"
#include "launcher/replay_prompt.h"
#include "platform/console.h"
#include "tests/fuzz/fresh_machine.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr std::size_t kLongestName = 21;
constexpr std::size_t kShownName = 20;
constexpr int kNameRow = 23;
constexpr int kNameColumn = 7;
// A little beyond the screen on every side: the driver holds the pointer.
constexpr int kPointerSpan = 800;
constexpr int kPointerBefore = 80;
constexpr std::uint32_t kHundredthsPerDay = 8'640'000;
// After the last input the player waits this long, then gives up: time
// enough for the launcher to take every input still waiting, at a pause of
// 0.2 seconds and a round of panel and prompt for each.
constexpr std::uint32_t kPatience = 300;
constexpr std::uint32_t kPatiencePerEvent = 40;

// Schedules the events; returns when the player gives up, in hundredths
// from now.
std::uint32_t SchedulePlayer(FuzzInput& input, sim::Pc& pc) {
    std::uint32_t at = pc.clock;
    std::uint32_t events = 0;
    for (; !input.AtEnd(); ++events) {
        const std::uint8_t what = input.Byte();
        at += what >> 2;
        switch (what & 3) {
            case 0:
            case 1: {
                const char key = static_cast<char>(input.Byte());
                pc.TypeKeys(at, std::string_view(&key, 1));
                break;
            }
            case 2: pc.PressExtendedKey(at, input.Byte()); break;
            case 3: {
                const int x = input.Word() % kPointerSpan - kPointerBefore;
                const int y = input.Word() % kPointerSpan - kPointerBefore;
                pc.MoveMouse(at, x, y, input.Byte());
                break;
            }
        }
    }
    return at - pc.clock + kPatience + kPatiencePerEvent * events;
}

void CheckName(const launcher::NameText& nameText, const sim::Screen& screen) {
    const std::string_view name = nameText.view();
    Require(name.size() <= kLongestName, "a name has at most 21 characters");
    for (char c : name) {
        Require(launcher::KeyAlphabet.find(c) != std::string_view::npos,
                "a name holds only characters of the alphabet");
    }
    std::string shown(name.substr(0, kShownName));
    shown.resize(kShownName, ' ');
    Require(screen.text(kNameRow, kNameColumn, kShownName) == shown,
            "the name line shows the name's first 20 characters");
}

void PlayRounds(const sim::Pc& pc, devices::MouseServices& mouse) {
    for (;;) {
        platform::SetGraphicsMode();
        platform::SetColour(13);
        launcher::DrawNamePanel();
        launcher::SetUpPointer(mouse);
        launcher::NameText nameText;
        launcher::EnterName(mouse, nameText);
        CheckName(nameText, pc.screen);
        const launcher::ReplayAnswer answer = launcher::ReplayPrompt(mouse);
        Require(
            answer == launcher::ReplayAnswer::PlayAgain || answer == launcher::ReplayAnswer::End,
            "the prompt answers J or N");
        if (answer == launcher::ReplayAnswer::End) return;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    FreshMachine machine;
    sim::Pc& pc = machine.pc;
    pc.SetClock(kHundredthsPerDay - 1 - input.Word());
    pc.deadline = SchedulePlayer(input, pc);

    devices::MouseServices mouse;
    mouse.MouseReset();
    try {
        PlayRounds(pc, mouse);
    } catch (const sim::Stuck&) {
        // The player stopped before answering "N".
        Require(!pc.KeysToCome() && !pc.KeysWaiting(),
                "the launcher keeps reading keys while it waits");
    }
    Require(pc.offScreenWrites == 0, "nothing is drawn off the screen");
    const sim::MouseDriver& driver = pc.mouse;
    Require(driver.x >= 0 && driver.x <= 639 && driver.y >= 0 && driver.y <= 479,
            "the pointer stays on the screen");
    return 0;
}
