// Saves the best list as the launcher does after a ranked game, once each
// time it is run and given the key "g": for the scenarios that save again
// and again within one DOSBox run, under a disk limit changed in between.
// The new entry's text is fixed, so the saved bytes can be foretold.
//
// When it waits for the key it creates an empty file READY.FLG, which the
// scenario watches for, and it removes the file itself once the key came:
// DOSBox-X keeps a file removed behind its back in its directory cache and
// then fails to create it again. Other keys are ignored, so that keys meant
// for an earlier run's failure report cannot start a save.
#include <string_view>

#include "launcher/high_scores.h"
#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/file_calls.h"

namespace {

constexpr const char* kReadyFile = "READY.FLG";

launcher::ScoreText Score() {
    return {'0', '0', '5', '0', '0', '0'};
}

}  // namespace

int main() {
    platform::TakeOverBreakAndCriticalErrors();
    // A clear screen: a failure report on it is this run's.
    platform::SetTextMode();
    while (!platform::PollKey().empty()) {
    }
    const auto ready = platform::files::Create(kReadyFile);
    if (ready.error == platform::files::kNoError) platform::files::Close(ready.value);
    while (platform::PollKey().view() != "g") {
    }
    platform::files::Delete(kReadyFile);

    launcher::HighScoreTable table;
    launcher::LoadHighScores(table);
    const std::int16_t rank = launcher::RankScore(Score(), table);
    launcher::OpenPlace(rank, table);
    const platform::DateChars date{'1', '2', '-', '2', '4', '-', '1', '9', '9', '3'};
    const platform::TimeChars time{'1', '8', ':', '0', '5', ':', '0', '0'};
    table[rank - 1] = launcher::ComposeScoreRecord("Gespeichert", Score(), date, time);
    launcher::SaveHighScores(table);
    platform::PrintLine("saved");
    platform::EndProgram();
}
