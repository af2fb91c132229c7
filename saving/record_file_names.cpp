#include "saving/record_file_names.h"

#include <algorithm>

namespace saving {
namespace {

constexpr std::size_t kExtensionLength = 3;

// ASCIZ: the text, then the ending, cut to fit before the NUL.
FileName Named(std::string_view text, std::string_view ending) {
    FileName name{};
    const std::size_t room = name.size() - 1 - ending.size();
    const std::size_t length = std::min(text.size(), room);
    std::copy_n(text.begin(), length, name.begin());
    std::copy(ending.begin(), ending.end(), name.begin() + length);
    return name;
}

}  // namespace

RecordFileNames NamesOfRecordFile(std::string_view name) {
    // DOS splits a file name at its first point and keeps three characters
    // of the extension; points before the last separator belong to
    // directory names, so a separator starts the search for it anew. The
    // mark follows the point and at most two characters of the extension.
    std::size_t point = std::string_view::npos;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '\\' || c == '/' || c == ':') point = std::string_view::npos;
        if (c == '.' && point == std::string_view::npos) point = i;
    }
    if (point == std::string_view::npos) {
        return {Named(name, ""), Named(name, ".$"), Named(name, ".~")};
    }
    const std::size_t extension = std::min(name.size() - point - 1, kExtensionLength);
    const std::string_view stem{name.data(), point + 1 + std::min<std::size_t>(extension, 2)};
    const char last = extension == kExtensionLength ? name[point + kExtensionLength] : 0;
    return {Named(name, ""), Named(stem, last == '$' ? "!" : "$"),
            Named(stem, last == '~' ? "#" : "~")};
}

}  // namespace saving
