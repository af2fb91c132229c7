#include "tools/bestlist/best_list_file.h"

#include <algorithm>

namespace bestlist {

BestListFile ParseBestList(std::string_view bytes) {
    BestListFile file;
    const std::size_t count = bytes.size() / launcher::kScoreRecordLength;
    file.records.resize(count);
    for (std::size_t n = 0; n < count; ++n) {
        const std::string_view piece = bytes.substr(n * launcher::kScoreRecordLength);
        std::copy_n(piece.begin(), launcher::kScoreRecordLength, file.records[n].begin());
    }
    file.trailingBytes = bytes.size() % launcher::kScoreRecordLength;
    return file;
}

PlaceTable LauncherTable(const BestListFile& file) {
    PlaceTable table;
    table.fill(launcher::BlankRecord());
    const std::size_t used = std::min(file.records.size(), table.size());
    std::copy_n(file.records.begin(), used, table.begin());
    return table;
}

}  // namespace bestlist
