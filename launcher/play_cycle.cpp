#include "launcher/play_cycle.h"

#include "launcher/input_wait.h"
#include "launcher/pointer_shape.h"
#include "launcher/replay_prompt.h"
#include "platform/console.h"
#include "platform/dos_services.h"

namespace launcher {

namespace {

constexpr int kPanelColour = 13;  // light magenta

[[noreturn]] void Refuse(std::string_view message) {
    platform::Locate(1, 1);
    platform::PrintLine(message);
    platform::EndProgram();
}

bool Ranked(std::int16_t scoreRank) {
    return scoreRank < kNotRanked;
}

}  // namespace

void StartUpChecks(LauncherState& state) {
    // The display is checked first: a machine that fails it never has its
    // mouse driver touched.
    state.displayClass = state.display.ClassifyDisplay();
    if (state.displayClass < kLowestDisplayClass) Refuse("VGA-Karte wird ben\x94tigt !");  // ö
    state.mouse.MouseReset(state.mouseStatus);
    if (state.mouseStatus != kMousePresentStatus) {
        Refuse("Die Katze hat wohl die Maus gefressen, oder?");
    }
    state.scanBase = ComputeScanBase();
}

void PlayCycle(LauncherState& state) {
    ShortPause();
    platform::SetTextMode();
    state.nameText.clear();
    state.scoreText.fill(' ');
    // The window is cleared before every game, never after it: what the
    // game leaves there is read, and an old score never counts twice.
    ClearScoreWindow(state.scanBase);
    platform::RunProgram(kGameProgram);
    ScoreHandOver(state.scanBase, state.scanBuffer, state.scoreText);

    LoadHighScores(state.highScoreTable);
    state.scoreRank = RankScore(state.scoreText, state.highScoreTable);
    platform::SetColour(kPanelColour);
    if (Ranked(state.scoreRank)) DrawNamePanel();
    // Also for a score that does not rank: the replay prompt needs the
    // pointer.
    SetUpPointer(state.mouse);
    if (Ranked(state.scoreRank)) {
        EnterName(state.mouse, state.nameText);
        StoreScoreRecord(state.nameText.view(), state.scoreText, state.scoreRank,
                         state.highScoreTable);
    }
    ShowHighScores(state.scoreText, state.scoreRank, state.highScoreTable);
    SaveHighScores(state.highScoreTable);
    state.replayAnswer = ReplayPrompt(state.mouse);
}

[[noreturn]] void RunLauncher(LauncherState& state) {
    // Before any other call on DOS: a Ctrl+Break noticed by any of them
    // would end the run, in the middle of a save as well.
    platform::TakeOverBreakAndCriticalErrors();
    StartUpChecks(state);
    do {
        PlayCycle(state);
    } while (state.replayAnswer == "J");
    platform::EndProgram();
}

}  // namespace launcher
