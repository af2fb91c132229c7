#include "launcher/blanks.h"

#include <algorithm>
#include <array>

namespace launcher {

std::string_view Blanks(std::size_t length) {
    // Filled at each call rather than stored filled: a row of blanks in the
    // program's file costs more than the fill. Nothing in it outlives the
    // call, so the program may lend it while a child runs.
    [[gnu::section(".lent")]] static std::array<char, kScreenColumns> row;
    row.fill(' ');
    return {row.data(), std::min(length, row.size())};
}

}  // namespace launcher
