// The environment DOS gave this program: its segment stands in the PSP.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/dos/environment_lookup.h"
#include "platform/dos/real_mode.h"

namespace platform::dos {

inline constexpr std::uint16_t kPspEnvironmentSegment = 0x2C;

// The value of name (given with its "=") in our own environment; empty
// when the variable is missing.
inline EnvironmentValue OwnEnvironmentValue(std::string_view nameAndEquals) {
    const std::uint16_t environment = FarReadWord(OwnSegment(), kPspEnvironmentSegment);
    return FindEnvironmentValue(
        [environment](std::uint16_t at) { return FarReadByte(environment, at); }, nameAndEquals);
}

}  // namespace platform::dos
