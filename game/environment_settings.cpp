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

SettingValue FindSetting(std::span<const char> block, std::string_view name) {
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = start;
        while (end < block.size() && block[end] != '\0') ++end;
        if (end == block.size() || end == start) break;
        const std::string_view entry(block.data() + start, end - start);
        if (entry.size() > name.size() && entry.starts_with(name) && entry[name.size()] == '=') {
            // Not substr: that could throw, and the game has no exceptions.
            return {true, {entry.data() + name.size() + 1, entry.size() - name.size() - 1}};
        }
        start = end + 1;
    }
    return {};
}

ScoreSetting ReadScoreSetting(SettingValue value) {
    if (!value.present) return {};
    if (SameIgnoringCase(value.text, "none")) return {ScoreOrder::kLeaveNothing, 0};
    if (value.text.empty() || value.text.size() > 6) return {ScoreOrder::kRefuse, 0};
    std::uint32_t score = 0;
    for (char c : value.text) {
        if (c < '0' || c > '9') return {ScoreOrder::kRefuse, 0};
        score = score * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return {ScoreOrder::kLeaveScore, score};
}

}  // namespace fruxolin
