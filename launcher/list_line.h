// One place of the best list as a line of text: the launcher's list screen
// shows it, and the host tool prints it the same way.
#pragma once

#include <array>
#include <cstddef>

#include "launcher/score_record.h"

namespace launcher {

// The place number, right-aligned in two characters, and ". ".
inline constexpr std::size_t kPlaceNumberLength = 4;

// The place number, then the record: 44 characters.
using ListLine = std::array<char, kPlaceNumberLength + kScoreRecordLength>;

ListLine ComposeListLine(int place, const ScoreRecord& record);

}  // namespace launcher
