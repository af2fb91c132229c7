#include "launcher/replay_prompt.h"

#include <array>
#include <string_view>

#include "launcher/input_wait.h"
#include "launcher/pointer_windows.h"
#include "launcher/screen_picture.h"
#include "launcher/text_positions.h"

namespace launcher {

namespace {

// Drawn at rows 19 to 23 from column 1.
constexpr std::array<PictureLine<34>, 5> ReplayBox = {
    Picture("{================================}"), Picture("!                  (~~~~;~~~~~~) !"),
    Picture("! Noch ein Spiel ? | Ja | Nein | !"), Picture("!                  @~~~~`~~~~~~$ !"),
    Picture("[================================]"),
};

constexpr int kBoxTopRow = 19;

// The answer fields in pixels, both ends included: inside the frame of
// "Ja" and "Nein", meeting within the line between them.
constexpr int kFieldTop = 314;
constexpr int kFieldBottom = 343;
constexpr int kYesLeft = 157;
constexpr int kYesRight = 195;
constexpr int kNoLeft = 196;
constexpr int kNoRight = 250;

ReplayAnswer ClickAnswer(int x, int y) {
    if (y < kFieldTop || y > kFieldBottom) return ReplayAnswer::NotGiven;
    if (x >= kYesLeft && x <= kYesRight) return ReplayAnswer::PlayAgain;
    if (x >= kNoLeft && x <= kNoRight) return ReplayAnswer::End;
    return ReplayAnswer::NotGiven;
}

ReplayAnswer KeyAnswer(std::string_view key) {
    // One character, compared as such: four comparisons of whole texts
    // took more code.
    if (key.size() != 1) return ReplayAnswer::NotGiven;
    if (key[0] == 'J' || key[0] == 'j') return ReplayAnswer::PlayAgain;
    if (key[0] == 'N' || key[0] == 'n') return ReplayAnswer::End;
    return ReplayAnswer::NotGiven;
}

}  // namespace

ReplayAnswer ReplayPrompt(devices::MouseServices& mouse) {
    DrawPicture<ReplayBox>(kBoxTopRow, kFirstColumn);
    mouse.MouseSetWindow(kReplayWindow.top, kReplayWindow.left, kReplayWindow.bottom,
                         kReplayWindow.right);
    // The window keeps the pointer at its corner, away from both fields, so
    // a button still held from before answers nothing.
    mouse.MouseSetPosition(kTopLeftCorner.x, kTopLeftCorner.y);
    ReplayAnswer answer = ReplayAnswer::NotGiven;
    while (answer == ReplayAnswer::NotGiven) {
        // Keys typed ahead are read in turn, not dropped: a player who
        // already pressed J has answered.
        const InputEvent event = WaitForInput(mouse);
        answer = event.kind == InputEvent::Kind::Buttons ? ClickAnswer(event.x, event.y)
                                                         : KeyAnswer(event.keyText.view());
    }
    return answer;
}

}  // namespace launcher
