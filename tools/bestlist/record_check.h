// Finding what the launcher would show or rank wrongly in a best-list file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/bestlist/best_list_file.h"

namespace bestlist {

struct Finding {
    std::size_t firstRecord;  // counted from 1
    std::size_t lastRecord;   // the same, unless the finding covers a run of records
    std::string what;
};

// Blank records are free places, never damage.
std::vector<Finding> CheckBestList(const BestListFile& file);

// "record 3: ..." or "records 11 to 15: ...".
std::string FindingLine(const Finding& finding);

}  // namespace bestlist
