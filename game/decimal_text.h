// Numbers as decimal digits: the score's six digits, which the hand-over
// stores as digit values and the screen shows as characters, and plain
// numbers for the memory report.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fruxolin {

inline constexpr std::uint32_t kHighestScore = 999'999;

using ScoreDigits = std::array<std::uint8_t, 6>;

// Most significant first, leading zeros kept; a score above the highest
// six-digit one is held at it.
ScoreDigits SixDigits(std::uint32_t score);

// The digits as characters "0" to "9".
std::array<char, 6> SixDigitText(std::uint32_t score);

// Writes value in decimal without leading zeros and returns the number of
// characters written; text must have room for ten.
std::size_t FormatDecimal(std::uint32_t value, std::span<char> text);

}  // namespace fruxolin
