// Finding a program by its file name the way the command interpreter does:
// in the current folder first, then in each folder that PATH names, in
// order ("C:\GAMES;A:\" — the folders separated by semicolons).
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dos/environment_lookup.h"

namespace platform::dos {

inline constexpr std::string_view kPathVariable = "PATH=";

// `path` begins with a folder of `length` bytes (none: the current one):
// puts the name behind it, with a backslash between them unless the folder
// ends in one, and a NUL. False when that does not fit.
inline bool AppendName(std::span<char> path, std::size_t length, std::string_view name) {
    const bool separator = length != 0 && path[length - 1] != '\\' && path[length - 1] != '/';
    const std::size_t end = length + (separator ? 1 : 0) + name.size();
    if (end + 1 > path.size()) return false;
    if (separator) path[length++] = '\\';
    std::copy(name.begin(), name.end(), path.begin() + static_cast<std::ptrdiff_t>(length));
    path[end] = '\0';
    return true;
}

// Looks for the program `name` (a bare file name with its extension) and
// leaves the path of the first file found in `path`, as ASCIZ. isFile(path)
// tells whether a regular file stands there. A folder of PATH too long to
// make a path with the name in `path` is passed over, as are empty ones.
// byteAt(offset) reads the environment block. False when no folder holds
// the program.
template <typename ByteAt, typename IsFile>
bool FindProgram(ByteAt byteAt, std::string_view name, IsFile isFile, std::span<char> path) {
    if (AppendName(path, 0, name) && isFile(path.data())) return true;
    const std::uint16_t value = FindEnvironmentValueOffset(byteAt, kPathVariable);
    if (value == kNotInEnvironment) return false;
    // One folder at a time, straight into `path`, never more of it than
    // `path` can take.
    std::uint16_t at = value;
    for (bool more = true; more;) {
        std::size_t length = 0;
        for (;; ++at) {
            const std::uint8_t byte = at < kEnvironmentLimit ? byteAt(at) : 0;
            more = byte != 0;
            if (!more || byte == ';') break;
            if (length < path.size()) path[length] = static_cast<char>(byte);
            ++length;
        }
        ++at;
        if (length != 0 && length < path.size() && AppendName(path, length, name) &&
            isFile(path.data())) {
            return true;
        }
    }
    return false;
}

}  // namespace platform::dos
