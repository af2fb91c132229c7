// Finding a variable in a DOS environment block: "NAME=value" strings, each
// ended by NUL, the last followed by an empty one. The block is read one
// byte at a time, so it can stay in another segment.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace platform::dos {

using EnvironmentValue = std::array<char, 128>;  // NUL-terminated

// DOS environments are at most 32 KiB: a block without its end stops here.
inline constexpr std::uint16_t kEnvironmentLimit = 0x8000;

// The value of name (given with its "="), cut to fit; empty when the
// variable is missing. byteAt(offset) reads the block.
template <typename ByteAt>
EnvironmentValue FindEnvironmentValue(ByteAt byteAt, std::string_view nameAndEquals) {
    EnvironmentValue value{};
    std::uint16_t at = 0;
    while (at < kEnvironmentLimit && byteAt(at) != 0) {
        std::uint16_t matched = 0;
        while (matched < nameAndEquals.size() &&
               byteAt(static_cast<std::uint16_t>(at + matched)) ==
                   static_cast<std::uint8_t>(nameAndEquals[matched])) {
            ++matched;
        }
        if (matched == nameAndEquals.size()) {
            at = static_cast<std::uint16_t>(at + matched);
            for (std::size_t i = 0; i + 1 < value.size(); ++i, ++at) {
                value[i] = static_cast<char>(byteAt(at));
                if (value[i] == 0) {
                    break;
                }
            }
            return value;
        }
        while (at < kEnvironmentLimit && byteAt(at) != 0) {
            ++at;
        }
        ++at;
    }
    return value;
}

}  // namespace platform::dos
