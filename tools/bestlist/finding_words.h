// A finding as one line of text, in English for bestlist check and in
// German for the browser page, which checks a list with the same code.
#pragma once

#include <string>

#include "tools/bestlist/finding.h"

namespace bestlist {

enum class Language { English, German };

// "record 3: ..." or "records 11 to 15: ..."; German "Datensatz 3: ..."
// or "Datensätze 11 bis 15: ...". UTF-8.
std::string FindingLine(const Finding& finding, Language language = Language::English);

}  // namespace bestlist
