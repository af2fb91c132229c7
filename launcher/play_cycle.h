// The launcher's entry and its one loop: the machine is checked once, then
// every cycle runs the game, reads its score, keeps the best list and asks
// whether to play again.
#pragma once

#include <cstdint>

#include "devices/display_classification.h"
#include "devices/mouse_services.h"
#include "launcher/game_start.h"
#include "launcher/high_scores.h"
#include "launcher/name_entry.h"
#include "launcher/replay_prompt.h"
#include "launcher/score_handover.h"
#include "launcher/score_record.h"

namespace launcher {

// Set once at start-up and kept for the whole run. Apart from the cycle's
// state: these few bytes must outlast the game, to which the cycle lends
// its state. Everything starts as zeros, so that a static object lies in
// the program's zeroed memory and adds nothing to its file.
struct RunValues {
    devices::MouseServices mouse;
    devices::DisplayClass displayClass{};
    std::int32_t scanBase = 0;
    platform::ProgramStart gameStart{};
};

// Set anew in every cycle, all of it once the game has ended: nothing of it
// needs to outlast the game, and the cycle lends all of it to the game
// (platform::RunProgram), which may overwrite it.
struct LauncherState {
    NameText nameText;
    ScoreText scoreText{};
    std::int16_t scoreRank = 0;
    HighScoreTable highScoreTable{};
    ReplayAnswer replayAnswer = ReplayAnswer::NotGiven;
};

// Checks the machine once, then plays cycles until the player ends; ends
// only through platform::EndProgram.
[[noreturn]] void RunLauncher(RunValues& run, LauncherState& state);

}  // namespace launcher
