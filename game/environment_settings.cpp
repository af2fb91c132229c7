#include "game/environment_settings.h"

#include <algorithm>

namespace fruxolin {

namespace {

constexpr char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

}  // namespace

ScoreSetting ReadScoreSetting(std::string_view value) {
    if (value.empty()) return {};
    if (SameIgnoringCase(value, "none")) return {ScoreOrder::kLeaveNothing, 0};
    if (value.size() > 6) return {ScoreOrder::kRefuse, 0};
    std::uint32_t score = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return {ScoreOrder::kRefuse, 0};
        score = score * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return {ScoreOrder::kLeaveScore, score};
}

}  // namespace fruxolin
