// The score hand-over between the launcher and a game it starts, the one
// statement of it that both sides build on. ScanBase is the linear address
// where the launcher's occupied memory ends while the game runs; the game
// is loaded right above it.
//
// After the game has ended the launcher reads a window of kWindowLength
// bytes that begins kWindowAboveBase bytes above ScanBase, and looks for
// the first kMarker in it. The kDigitCount bytes that start kDigitDistance
// bytes after the marker's first byte are the score's decimal digits, most
// significant first, each the digit's value 0 to 9. A marker whose digits
// would reach past the window, or whose digit bytes are not all values 0
// to 9, does not count: the first one after it may.
#pragma once

// The window starts 3,000 paragraphs and 253 bytes above ScanBase, 48,253
// bytes in all; the launcher addresses it as that many paragraphs above
// ScanBase's segment and that many bytes above its offset. Plain macros
// too, so that the DOS build's linker script keeps the launcher below the
// window by the same distance.
#define HAND_OVER_WINDOW_PARAGRAPHS_ABOVE_BASE 3000
#define HAND_OVER_WINDOW_OFFSET_ABOVE_BASE 253
#define HAND_OVER_WINDOW_ABOVE_BASE \
    (HAND_OVER_WINDOW_PARAGRAPHS_ABOVE_BASE * 16 + HAND_OVER_WINDOW_OFFSET_ABOVE_BASE)

#ifdef __cplusplus
#include <cstdint>
#include <string_view>

namespace hand_over {

inline constexpr std::uint16_t kParagraphBytes = 16;

inline constexpr std::uint16_t kWindowParagraphsAboveBase = HAND_OVER_WINDOW_PARAGRAPHS_ABOVE_BASE;
inline constexpr std::uint16_t kWindowOffsetAboveBase = HAND_OVER_WINDOW_OFFSET_ABOVE_BASE;
inline constexpr std::uint32_t kWindowAboveBase =
    std::uint32_t{kWindowParagraphsAboveBase} * kParagraphBytes + kWindowOffsetAboveBase;
static_assert(kWindowAboveBase == HAND_OVER_WINDOW_ABOVE_BASE);
inline constexpr std::uint16_t kWindowLength = 20'000;

// A game builds it at run time, and must hold no copy of it in its image
// that could stand before the real one: it may use it only in constant
// expressions.
inline constexpr std::string_view kMarker = "BWAWA";

inline constexpr std::uint16_t kDigitDistance = 7'695;
inline constexpr std::uint16_t kDigitCount = 6;

// From the marker's first byte to just past the last digit.
inline constexpr std::uint16_t kHandOverLength = kDigitDistance + kDigitCount;

// The last offset in the window at which a marker still counts.
inline constexpr std::uint16_t kLastMarkerOffset = kWindowLength - kHandOverLength;

}  // namespace hand_over
#endif
