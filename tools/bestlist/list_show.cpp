#include "tools/bestlist/list_show.h"

#include <string_view>

#include "launcher/list_line.h"
#include "tools/bestlist/cp437_text.h"

namespace bestlist {

void WriteListText(std::ostream& out, const PlaceTable& table) {
    out << "Bestenliste FRUXOLIN\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const launcher::ListLine line =
            launcher::ComposeListLine(static_cast<int>(i + 1), table[i]);
        const std::string_view text{line.data(), line.size()};
        // The whole record, separators included, so a damaged one shows as
        // the launcher would show it.
        if (launcher::IsBlankRecord(table[i]))
            out << text.substr(0, launcher::kPlaceNumberLength) << "(frei)";
        else
            out << DecodeCp437(text);
        out << '\n';
    }
}

}  // namespace bestlist
