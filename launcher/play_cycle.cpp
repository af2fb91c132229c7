#include "launcher/play_cycle.h"

#include <span>
#include <string_view>

#include "launcher/input_wait.h"
#include "launcher/pointer_shape.h"
#include "launcher/screen_colours.h"
#include "launcher/text_positions.h"
#include "platform/console.h"
#include "platform/dos_services.h"

namespace launcher {

namespace {

constexpr std::string_view kGameProgram = "fruxolin.exe";
constexpr devices::DisplayClass kLowestDisplayClass =
    devices::DisplayClass::VgaMonochromeAddressing;
constexpr int kPanelColour = colour::kLightMagenta;

[[noreturn]] void Refuse(std::string_view message) {
    platform::Locate(kTopRow, kFirstColumn);
    platform::PrintLine(message);
    platform::EndProgram();
}

bool Ranked(std::int16_t scoreRank) {
    return scoreRank < kNotRanked;
}

// Refuses a machine without a VGA-class adapter or without a mouse driver,
// each with its message; otherwise fixes where scores will be looked for,
// and how the game is started so that they arrive there.
void StartUpChecks(RunValues& run) {
    // The display is checked first: a machine that fails it never has its
    // mouse driver touched.
    run.displayClass = devices::ClassifyDisplay();
    if (run.displayClass < kLowestDisplayClass) Refuse("VGA-Karte wird ben\x94tigt !");  // ö
    if (!run.mouse.MouseReset()) Refuse("Die Katze hat wohl die Maus gefressen, oder?");
    run.scanBase = ComputeScanBase();
    run.gameStart = ChooseGameStart(run.scanBase);
}

// Nothing the game left of the driver's state carries over: a driver that
// keeps it across a mode set would keep the pointer hidden.
void TakeBackPointer(devices::MouseServices& mouse) {
    mouse.MouseSoftwareReset();
    SetUpPointer(mouse);
}

// Everything after the game, in a frame of its own: the frame of the cycle
// stays live while the game runs, and a platform may have to keep it
// meanwhile, so what the later phases need on the stack must not be
// folded into it.
[[gnu::noinline]] void AfterTheGame(RunValues& run, LauncherState& state) {
    // Only now: while the game ran, the cycle's state may have been lent
    // to it. Nothing of an earlier cycle's name or score survives.
    state.nameText.clear();
    // Keys the game left unread were never typed for the launcher: they
    // must not answer the replay question.
    FlushKeyboard();
    state.scoreText = ScoreHandOver(run.scanBase);
    // The rest of the cycle is on the graphics screen.
    platform::SetGraphicsMode();
    EraseIndicator();

    LoadHighScores(state.highScoreTable);
    state.scoreRank = RankScore(state.scoreText, state.highScoreTable);
    platform::SetColour(kPanelColour);
    if (Ranked(state.scoreRank)) {
        OpenPlace(state.scoreRank, state.highScoreTable);
        DrawNamePanel();
        TakeBackPointer(run.mouse);
        EnterName(run.mouse, state.nameText);
        // The panel and the name line leave the screen before the list comes.
        platform::ClearScreen();
        StoreScoreRecord(state.nameText.view(), state.scoreText, state.scoreRank,
                         state.highScoreTable);
    }
    ShowHighScores(state.scoreText, state.scoreRank, state.highScoreTable);
    SaveHighScores(state.highScoreTable);
    // The list needs no pointer: for a score that does not rank, the
    // pointer waits until the list is shown and saved.
    if (!Ranked(state.scoreRank)) TakeBackPointer(run.mouse);
    state.replayAnswer = ReplayPrompt(run.mouse);
}

// One game, from the pause at its head to the answer of the replay prompt.
void PlayCycle(RunValues& run, LauncherState& state) {
    ShortPause();
    platform::SetTextMode();
    // The window is cleared before every game, never after it: what the
    // game leaves there is read, and an old score never counts twice.
    FillScoreWindow(run.scanBase, 0);
    // The game may take the cycle's state, which is set anew after it.
    platform::RunProgram(kGameProgram, std::as_writable_bytes(std::span(&state, 1)), run.gameStart);
    AfterTheGame(run, state);
}

}  // namespace

[[noreturn]] void RunLauncher(RunValues& run, LauncherState& state) {
    // Before any other call on DOS: a Ctrl+Break noticed by any of them
    // would end the run, in the middle of a save as well.
    platform::TakeOverBreakAndCriticalErrors();
    StartUpChecks(run);
    do {
        PlayCycle(run, state);
    } while (state.replayAnswer == ReplayAnswer::PlayAgain);
    platform::EndProgram();
}

}  // namespace launcher
