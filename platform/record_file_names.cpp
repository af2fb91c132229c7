#include "platform/record_file_names.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kExtensionLength = 3;

struct Marks {
    char usual;
    char instead;  // when the file's own name ends in the usual one
};

constexpr Marks kCopyMarks{'$', '!'};
constexpr Marks kOldMarks{'~', '#'};

// Appends text; what does not fit before the terminating NUL is cut.
void Append(FileName& name, std::size_t& length, std::string_view text) {
    const std::size_t room = name.size() - 1 - length;
    const std::size_t taken = std::min(room, text.size());
    std::copy_n(text.begin(), taken, name.begin() + length);
    length += taken;
}

FileName Marked(std::string_view stem, std::string_view extension, Marks marks) {
    FileName name{};
    std::size_t length = 0;
    Append(name, length, stem);
    Append(name, length, ".");
    const bool full = extension.size() == kExtensionLength;
    Append(name, length, extension.substr(0, kExtensionLength - 1));
    const char mark = full && extension.back() == marks.usual ? marks.instead : marks.usual;
    Append(name, length, {&mark, 1});
    return name;
}

}  // namespace

RecordFileNames NamesOfRecordFile(std::string_view name) {
    RecordFileNames names{};
    std::size_t length = 0;
    Append(names.list, length, name);

    // DOS splits a file name at its first point; points before the last
    // separator belong to directory names.
    const std::size_t separator = name.find_last_of("\\/:");
    const std::size_t fileStart = separator == std::string_view::npos ? 0 : separator + 1;
    const std::size_t point = name.find('.', fileStart);
    const std::string_view stem = name.substr(0, point);
    const std::string_view extension = point == std::string_view::npos
                                           ? std::string_view{}
                                           : name.substr(point + 1).substr(0, kExtensionLength);
    names.copy = Marked(stem, extension, kCopyMarks);
    names.old = Marked(stem, extension, kOldMarks);
    return names;
}

}  // namespace platform
