// Finding a variable in a DOS environment block: "NAME=value" strings, each
// ended by NUL, the last followed by an empty one. Since DOS 3 a word (the
// number of strings that follow, 1) and the program's own full path come
// after that. The block is read one byte at a time, so it can stay in
// another segment.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform::dos {

using EnvironmentValue = std::array<char, 128>;  // NUL-terminated

// DOS environments are at most 32 KiB: a block without its end stops here.
inline constexpr std::uint16_t kEnvironmentLimit = 0x8000;

// Where nothing was found: no value or path starts at offset 0.
inline constexpr std::uint16_t kNotInEnvironment = 0;

// The offset just past the NUL of the string at `at`, or the limit.
template <typename ByteAt>
std::uint16_t NextEnvironmentString(ByteAt byteAt, std::uint16_t at) {
    while (at < kEnvironmentLimit && byteAt(at) != 0) {
        ++at;
    }
    return at < kEnvironmentLimit ? static_cast<std::uint16_t>(at + 1) : at;
}

// The offset of the value of name (given with its "="), or
// kNotInEnvironment when the variable is missing. byteAt(offset) reads the
// block.
template <typename ByteAt>
std::uint16_t FindEnvironmentValueOffset(ByteAt byteAt, std::string_view nameAndEquals) {
    for (std::uint16_t at = 0; at < kEnvironmentLimit && byteAt(at) != 0;
         at = NextEnvironmentString(byteAt, at)) {
        std::uint16_t matched = 0;
        while (matched < nameAndEquals.size() &&
               byteAt(static_cast<std::uint16_t>(at + matched)) ==
                   static_cast<std::uint8_t>(nameAndEquals[matched])) {
            ++matched;
        }
        if (matched == nameAndEquals.size()) return static_cast<std::uint16_t>(at + matched);
    }
    return kNotInEnvironment;
}

// The value of name (given with its "="), cut to fit; empty when the
// variable is missing.
template <typename ByteAt>
EnvironmentValue FindEnvironmentValue(ByteAt byteAt, std::string_view nameAndEquals) {
    EnvironmentValue value{};
    std::uint16_t at = FindEnvironmentValueOffset(byteAt, nameAndEquals);
    if (at == kNotInEnvironment) return value;
    for (std::size_t i = 0; i + 1 < value.size(); ++i, ++at) {
        value[i] = static_cast<char>(byteAt(at));
        if (value[i] == 0) break;
    }
    return value;
}

// The offset of the program's own path, or kNotInEnvironment when the
// block names none (DOS 2 writes nothing there).
template <typename ByteAt>
std::uint16_t FindProgramPathOffset(ByteAt byteAt) {
    std::uint16_t at = 0;
    while (at < kEnvironmentLimit && byteAt(at) != 0) {
        at = NextEnvironmentString(byteAt, at);
    }
    // at: the NUL of the empty string; the word and the path follow.
    const std::uint32_t path = std::uint32_t{at} + 3;
    if (path >= kEnvironmentLimit) return kNotInEnvironment;
    const auto count = static_cast<std::uint16_t>(byteAt(static_cast<std::uint16_t>(at + 1)) |
                                                  byteAt(static_cast<std::uint16_t>(at + 2)) << 8);
    if (count == 0 || byteAt(static_cast<std::uint16_t>(path)) == 0) return kNotInEnvironment;
    return static_cast<std::uint16_t>(path);
}

}  // namespace platform::dos
