// The best list: loaded from its file, ranked against the new score, given
// the new entry, shown and saved again, once in every cycle.
#pragma once

#include <cstdint>
#include <string_view>

#include "launcher/score_rank.h"
#include "launcher/score_record.h"
#include "platform/dos_services.h"

namespace launcher {

// Opens the file, which stays open until SaveHighScores, and loads up to
// ten records; the places after the last record are free.
void LoadHighScores(HighScoreTable& table);

// Moves the entries from place scoreRank (1 to 10) on down one place, the
// last one dropped, so that the new entry can take it.
void OpenPlace(std::int16_t scoreRank, HighScoreTable& table);

// Name without leading blanks, cut or padded to 18; date dd.mm.yy; time
// hh:mm; the score as it came.
ScoreRecord ComposeScoreRecord(std::string_view nameText, const ScoreText& scoreText,
                               const platform::DateChars& date, const platform::TimeChars& time);

// Puts the new entry, stamped now, at its place.
void StoreScoreRecord(std::string_view nameText, const ScoreText& scoreText, std::int16_t scoreRank,
                      HighScoreTable& table);

void ShowHighScores(const ScoreText& scoreText, std::int16_t scoreRank,
                    const HighScoreTable& table);

// Writes all ten places back and closes the file.
void SaveHighScores(const HighScoreTable& table);

}  // namespace launcher
