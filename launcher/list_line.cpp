#include "launcher/list_line.h"

#include <algorithm>

namespace launcher {

ListLine ComposeListLine(int place, const ScoreRecord& record) {
    ListLine line;
    // Right-aligned, so the points stand in one column.
    line[0] = place >= 10 ? static_cast<char>('0' + place / 10) : ' ';
    line[1] = static_cast<char>('0' + place % 10);
    line[2] = '.';
    line[3] = ' ';
    // Stored bytes are shown as they are, control codes as their glyphs.
    std::copy(record.begin(), record.end(), line.begin() + kPlaceNumberLength);
    return line;
}

}  // namespace launcher
