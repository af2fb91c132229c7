// The ten places for other programs, JSON and CSV under the same field
// names: the record's fields decoded to UTF-8, the name without the blanks
// that pad it to its width, the score's value as the launcher ranks it, and
// the whole record as stored (where a name's typed trailing blank, which
// looks like padding, is kept).
#pragma once

#include <ostream>

#include "tools/bestlist/best_list_file.h"

namespace bestlist {

// An array of objects with the keys place, free, name, date, time, score,
// score_value and record.
void WriteListJson(std::ostream& out, const PlaceTable& table);

// RFC 4180: a header line, CRLF line ends, fields quoted where needed.
void WriteListCsv(std::ostream& out, const PlaceTable& table);

}  // namespace bestlist
