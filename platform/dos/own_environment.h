// The environment DOS gave this program: its segment stands in the PSP.
// DOS keeps the block, apart from the program's own, for the whole run.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/environment_lookup.h"
#include "platform/dos/real_mode.h"
#include "platform/pc.h"

namespace platform::dos {

inline constexpr std::uint16_t kPspEnvironmentSegment = 0x2C;

inline std::uint16_t OwnEnvironmentSegment() {
    return FarReadWord(OwnSegment(), kPspEnvironmentSegment);
}

inline auto OwnEnvironmentBytes() {
    return [environment = OwnEnvironmentSegment()](std::uint16_t at) {
        return FarReadByte(environment, at);
    };
}

// The value of name (given with its "=") in our own environment; empty
// when the variable is missing.
inline EnvironmentValue OwnEnvironmentValue(std::string_view nameAndEquals) {
    return FindEnvironmentValue(OwnEnvironmentBytes(), nameAndEquals);
}

// Where the value of name stands in the environment segment, or
// kNotInEnvironment.
inline std::uint16_t OwnEnvironmentValueOffset(std::string_view nameAndEquals) {
    return FindEnvironmentValueOffset(OwnEnvironmentBytes(), nameAndEquals);
}

// Where the path of the program's own file stands in the environment
// segment, or kNotInEnvironment: DOS names it from version 3 on.
inline std::uint16_t OwnProgramFile() {
    if (DosMajorVersion() < 3) return kNotInEnvironment;
    return FindProgramPathOffset(OwnEnvironmentBytes());
}

}  // namespace platform::dos
