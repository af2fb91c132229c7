// Reading a whole file, strictly without write access: the best list may be
// the one the launcher is about to save.
#pragma once

#include <cstddef>
#include <string>

namespace bestlist {

struct FileBytes {
    bool ok = false;
    std::string bytes;
    std::string error;  // what went wrong, when not ok: one line naming the file
};

// A file longer than `largest` bytes is refused, read only that far.
FileBytes ReadFileBytes(const std::string& path, std::size_t largest);

}  // namespace bestlist
