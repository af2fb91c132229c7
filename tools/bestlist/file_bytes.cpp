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

FileBytes ReadFileBytes(const std::string& path) {
    FileBytes result;
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (stream == nullptr) {
        result.error = Failure("cannot open", path, errno);
        return result;
    }
    std::array<char, 4096> buffer;
    std::size_t got;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), stream)) > 0) {
        result.bytes.append(buffer.data(), got);
    }
    // A directory opens fine and fails only on the first read.
    if (std::ferror(stream))
        result.error = Failure("cannot read", path, errno);
    else
        result.ok = true;
    std::fclose(stream);
    return result;
}

}  // namespace bestlist
