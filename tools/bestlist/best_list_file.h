// The best-list file taken apart into its records, as the launcher reads it.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "launcher/score_rank.h"
#include "launcher/score_record.h"

namespace bestlist {

// The launcher saves 400 bytes and keeps whatever follows; a file far
// larger than that is no best list, and neither the tool nor the page
// reads one.
inline constexpr std::size_t kLargestListBytes = 64 * 1024;

struct BestListFile {
    std::vector<launcher::ScoreRecord> records;  // record n is records[n - 1]
    std::size_t trailingBytes = 0;               // a last piece too short to be a record
};

BestListFile ParseBestList(std::string_view bytes);

// The places the launcher shows: the first ten records, free places for
// those the file does not hold.
using PlaceTable = launcher::HighScoreTable;
PlaceTable LauncherTable(const BestListFile& file);

}  // namespace bestlist
