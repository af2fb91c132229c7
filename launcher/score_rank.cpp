#include "launcher/score_rank.h"

namespace launcher {

std::int16_t RankScore(const ScoreText& scoreText, const HighScoreTable& table) {
    const std::int32_t score = ScoreTextValue(scoreText);
    // A game that scored nothing never enters the list, not even a free place.
    if (score <= 0) return kNotRanked;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The list is not sorted here: a file whose entries are out of order
        // keeps them, and the first place not above the score is taken.
        if (score >= RecordScoreValue(table[i])) return static_cast<std::int16_t>(i + 1);
    }
    return kNotRanked;
}

}  // namespace launcher
