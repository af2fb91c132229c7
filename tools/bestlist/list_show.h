// The list as the launcher's list screen shows it, for a UTF-8 terminal.
#pragma once

#include <ostream>

#include "tools/bestlist/best_list_file.h"

namespace bestlist {

void WriteListText(std::ostream& out, const PlaceTable& table);

}  // namespace bestlist
