// DOS's error numbers, as its calls return them with the carry flag set.
// The DOS platform meets them at INT 21h, the simulated PC answers with the
// same numbers.
#pragma once

#include <cstdint>

namespace platform::dos_error {

using Error = std::uint16_t;

inline constexpr Error kNoError = 0;
inline constexpr Error kFileNotFound = 2;
inline constexpr Error kPathNotFound = 3;
inline constexpr Error kTooManyOpenFiles = 4;
inline constexpr Error kAccessDenied = 5;  // also a full directory's answer to a new file
inline constexpr Error kNotEnoughMemory = 8;
// Not DOS's own: a critical error met during a call is told as this plus
// the device's error code (the low byte of DI at INT 24h).
inline constexpr Error kCriticalError = 0x100;

}  // namespace platform::dos_error
