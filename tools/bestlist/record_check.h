// Finding what the launcher would show or rank wrongly in a best-list file,
// and what it never reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/bestlist/best_list_file.h"
#include "tools/bestlist/finding.h"

namespace bestlist {

// Blank records are free places, never damage. In file order; damage
// repeated over many records is not summarised here (SummariseFindings).
std::vector<Finding> CheckBestList(const BestListFile& file);

}  // namespace bestlist
