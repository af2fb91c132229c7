// Blanks to erase with: every printed character replaces its whole cell.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace launcher {

inline constexpr std::size_t kScreenColumns = 80;

// Up to a whole row of blanks.
constexpr std::string_view Blanks(std::size_t length) {
    constexpr std::string_view row =
        "                                                                                ";
    static_assert(row.size() == kScreenColumns);
    return {row.data(), length < row.size() ? length : row.size()};
}

}  // namespace launcher
