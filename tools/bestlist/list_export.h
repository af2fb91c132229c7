// The ten places for other programs: the record fields decoded to UTF-8
// exactly as stored (names keep their padding: a typed trailing blank and
// padding look alike), plus the score's value as the launcher ranks it.
#pragma once

#include <ostream>

#include "tools/bestlist/best_list_file.h"

namespace bestlist {

// An array of objects with the keys place, free, name, date, time, score
// and scoreValue.
void WriteListJson(std::ostream& out, const PlaceTable& table);

// RFC 4180: a header line, CRLF line ends, fields quoted where needed.
void WriteListCsv(std::ostream& out, const PlaceTable& table);

}  // namespace bestlist
