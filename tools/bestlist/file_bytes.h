// Reading a whole file, strictly without write access: the best list may be
// the one the launcher is about to save.
#pragma once

#include <string>

namespace bestlist {

struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string error;  // what went wrong, when not ok: one line naming the file
};

FileBytes ReadFileBytes(const std::string& path);

}  // namespace bestlist
