// Settings the game takes from its DOS environment, so that a test can make
// it leave a chosen score (or none) and end at once, and ask it where its
// memory lies.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace fruxolin {

inline constexpr std::string_view kScoreSetting = "FRUXOLIN_SCORE";
inline constexpr std::string_view kMemoryReportSetting = "FRUXOLIN_MEMORY_REPORT";

struct SettingValue {
    bool present = false;
    std::string_view text;
};

// Looks a name up in an environment block: "NAME=value" strings, each ended
// by NUL, the last followed by an empty one. Names match exactly, as SET
// stores them in capitals. A block cut short ends the search.
SettingValue FindSetting(std::span<const char> block, std::string_view name);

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

// One to six decimal digits give that score; "none" (in any case) gives
// no score.
ScoreSetting ReadScoreSetting(SettingValue value);

}  // namespace fruxolin
