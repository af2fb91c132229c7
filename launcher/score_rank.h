// Where a new score goes in the list: the rule the launcher ranks by, and
// which the host tool follows to tell what the launcher makes of a file.
#pragma once

#include <array>
#include <cstdint>

#include "launcher/score_record.h"

namespace launcher {

// Entry 1 (index 0) is the best; a blank record is a free place.
using HighScoreTable = std::array<ScoreRecord, kHighScorePlaces>;

// A place that the score does not take.
inline constexpr std::int16_t kNotRanked = 11;

// The first place from the top whose score the new one equals or beats;
// kNotRanked when there is none or the score is 0.
std::int16_t RankScore(const ScoreText& scoreText, const HighScoreTable& table);

}  // namespace launcher
