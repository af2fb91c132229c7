// Blanks to erase with: every printed character replaces its whole cell.
#pragma once

#include <cstddef>
#include <string_view>

namespace launcher {

inline constexpr std::size_t kScreenColumns = 80;

// Up to a whole row of blanks.
std::string_view Blanks(std::size_t length);

}  // namespace launcher
