#include "launcher/game_start.h"

#include "hand_over/contract.h"
#include "launcher/score_handover.h"

namespace launcher {

namespace {

constexpr std::uint16_t kWindowLength = hand_over::kWindowLength;

// Neither the zeros of fresh memory nor a byte an image is made of in long
// runs (FFh, 90h): what an interpreter leaves there is seen.
constexpr std::uint8_t kUntouched = 0xA5;

// An interpreter loaded below the window may have its start-up stack
// there, at the top of its first segment, before it shrinks and gives the
// rest to the game, which then covers it: OpenDOS's COMMAND.COM changes 4
// bytes that way. One that lies over the window, loaded whole or copied
// back when the game has ended, changes nearly all of it: FreeCOM 19,991.
constexpr std::uint16_t kStartUpStackBytes = 512;

// The two steps around the interpreter's run each in a frame of its own:
// the caller's frame stays live while the interpreter runs, and a platform
// may have to keep it meanwhile, so what they need on the stack must not
// be folded into it.

[[gnu::noinline]] void FillWindow(std::int32_t scanBase) {
    FillScoreWindow(scanBase, kUntouched);
}

// Whether more bytes of the window than a start-up stack takes no longer
// hold kUntouched.
[[gnu::noinline]] bool WindowTakenOver(std::int32_t scanBase) {
    const ScanWindow window = ScoreWindow(scanBase);
    return kWindowLength -
               platform::CountBytes(window.segment, window.offset, kWindowLength, kUntouched) >
           kStartUpStackBytes;
}

}  // namespace

platform::ProgramStart ChooseGameStart(std::int32_t scanBase) {
    FillWindow(scanBase);
    if (platform::RunInterpreterAlone() && WindowTakenOver(scanBase)) {
        return platform::ProgramStart::Itself;
    }
    return platform::ProgramStart::ThroughInterpreter;
}

}  // namespace launcher
