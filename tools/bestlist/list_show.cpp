#include "tools/bestlist/list_show.h"

#include <iomanip>

#include "tools/bestlist/cp437_text.h"

namespace bestlist {

void WriteListText(std::ostream& out, const PlaceTable& table) {
    out << "Bestenliste FRUXOLIN\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        out << std::setw(2) << i + 1 << ". ";
        // The whole record, separators included, so a damaged one shows as
        // the launcher would show it.
        if (launcher::IsBlankRecord(table[i]))
            out << "(frei)";
        else
            out << DecodeCp437({table[i].data(), table[i].size()});
        out << '\n';
    }
}

}  // namespace bestlist
