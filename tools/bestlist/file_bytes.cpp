#include "tools/bestlist/file_bytes.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace bestlist {

namespace {

std::string Failure(const char* what, const std::string& path, int error) {
    return std::string(what) + " \"" + path + "\": " + std::strerror(error);
}

}  // namespace

FileBytes ReadFileBytes(const std::string& path, std::size_t largest) {
    FileBytes result;
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        result.error = Failure("cannot open", path, errno);
        return result;
    }
    std::array<char, 4096> buffer;
    std::size_t got;
    // One byte more than the largest tells a file that is too long, and a
    // device that never ends (/dev/zero) is read no further.
    while (result.bytes.size() <= largest &&
           (got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
        result.bytes.append(buffer.data(), got);
    }
    // A directory opens fine and fails only on the first read.
    if (std::ferror(stream))
        result.error = Failure("cannot read", path, errno);
    else if (result.bytes.size() > largest)
        result.error = "\"" + path + "\" is no best list: it holds more than " +
                       std::to_string(largest) + " bytes";
    else
        result.ok = true;
    std::fclose(stream);
    return result;
}

}  // namespace bestlist
