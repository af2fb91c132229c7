// How the game leaves its score for the launcher that started it, by the
// contract of hand_over/contract.h: a five-byte marker, and 7,695 bytes
// after its first byte the score's six digit values. The launcher looks
// for the marker in a window that begins 48,253 bytes above the end of its
// own memory block and reaches 20,000 bytes; the marker goes 6,000 bytes
// into it, where a little more or less memory taken by the command
// interpreter between the two never moves it out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "game/decimal_text.h"
#include "hand_over/contract.h"

namespace fruxolin {

inline constexpr std::uint16_t kMarkerIntoWindow = 6'000;
inline constexpr std::uint32_t kMarkerDistance = hand_over::kWindowAboveBase + kMarkerIntoWindow;
inline constexpr std::uint16_t kDigitDistance = hand_over::kDigitDistance;
inline constexpr std::uint16_t kHandOverLength = hand_over::kHandOverLength;
static_assert(kMarkerIntoWindow <= hand_over::kLastMarkerOffset);
static_assert(std::tuple_size_v<ScoreDigits> == hand_over::kDigitCount);

// The marker's letters, each one above its own, so that the game's image
// holds no copy of the marker that could stand before the real one.
inline constexpr char kMarkerLettersPlusOne[] = {
    hand_over::kMarker[0] + 1, hand_over::kMarker[1] + 1, hand_over::kMarker[2] + 1,
    hand_over::kMarker[3] + 1, hand_over::kMarker[4] + 1};
static_assert(sizeof kMarkerLettersPlusOne == hand_over::kMarker.size());

struct HandOverPlace {
    bool fits = false;
    std::uint16_t markerOffset = 0;  // in the game's own segment
};

// launcherEnd is the linear address where the launcher's block ends. The
// game's block starts at ownSegment (its PSP) and holds ownBlockBytes; its
// code, data and stack end at offset usedBytes. The marker and digits must
// lie in the block above that and within the one segment; when they do not
// (the game was not started by the launcher), there is no place.
HandOverPlace FindHandOverPlace(std::uint32_t launcherEnd, std::uint16_t ownSegment,
                                std::uint32_t ownBlockBytes, std::uint32_t usedBytes);

// Writes the marker and the digits through poke(offset, byte), one byte at
// a time straight into their place.
template <typename PokeByte>
void LeaveScore(HandOverPlace place, std::uint32_t score, PokeByte poke) {
    if (!place.fits) return;
    // Read through volatile so the compiler cannot fold the letters back
    // into one constant.
    const volatile char* letters = kMarkerLettersPlusOne;
    for (std::uint16_t i = 0; i < sizeof kMarkerLettersPlusOne; ++i) {
        poke(static_cast<std::uint16_t>(place.markerOffset + i),
             static_cast<std::uint8_t>(letters[i] - 1));
    }
    const ScoreDigits digits = SixDigits(score);
    for (std::uint16_t i = 0; i < digits.size(); ++i) {
        poke(static_cast<std::uint16_t>(place.markerOffset + kDigitDistance + i), digits[i]);
    }
}

}  // namespace fruxolin
