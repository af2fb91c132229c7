// Settings the game takes from its DOS environment, so that a test can make
// it leave a chosen score (or none) and end at once, and ask it where its
// memory lies.
#pragma once

#include <cstdint>
#include <string_view>

namespace fruxolin {

// As looked up in the environment block: the name with its equals sign.
inline constexpr std::string_view kScoreSetting = "FRUXOLIN_SCORE=";
inline constexpr std::string_view kMemoryReportSetting = "FRUXOLIN_MEMORY_REPORT=";

enum class ScoreOrder : std::uint8_t {
    kPlay,          // no setting: a normal game
    kLeaveScore,    // leave the given score and end
    kLeaveNothing,  // "none": end without leaving a score
    kRefuse,        // a value that is neither: end, saying so
};

struct ScoreSetting {
    ScoreOrder order = ScoreOrder::kPlay;
    std::uint32_t score = 0;
};

// The value of the score setting, empty when it is not set (DOS drops a
// variable set to nothing). One to six decimal digits give that score;
// "none" (in any case) gives no score.
ScoreSetting ReadScoreSetting(std::string_view value);

}  // namespace fruxolin
