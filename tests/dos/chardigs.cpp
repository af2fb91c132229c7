// Stands in for a game that leaves its score's digits as characters '0' to
// '9' instead of their values: the marker where the demo game puts it, and
// behind it the characters of 001234; before it, beginnings of the marker
// that a search must pass. With CHARDIGS=then-values it leaves a second
// marker 1,000 bytes after the first, with the digit values of 4321 behind
// it.
#include <cstdint>
#include <string_view>

#include "game/hand_over.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/real_mode.h"
#include "tests/dos/stand_in_score.h"

namespace {

constexpr std::uint32_t kCharacterScore = 1234;
constexpr std::uint32_t kValueScore = 4321;
constexpr std::uint16_t kSecondMarkerAfter = 1'000;
// A marker's first byte twice, then all of it but its last.
constexpr std::string_view kBrokenMarkers = "BBWAW";
constexpr std::uint16_t kBrokenMarkersBefore = 100;

}  // namespace

int main() {
    const stand_in::GameMemory memory = stand_in::OwnMemory();
    const std::uint16_t psp = memory.psp;
    const fruxolin::HandOverPlace first = stand_in::ScorePlace(memory);
    if (!first.fits) return 0;
    const auto broken = static_cast<std::uint16_t>(first.markerOffset - kBrokenMarkersBefore);
    for (std::uint16_t i = 0; i < kBrokenMarkers.size(); ++i) {
        platform::dos::FarWriteByte(psp, broken + i, kBrokenMarkers[i]);
    }
    const std::uint16_t firstDigit = first.markerOffset + fruxolin::kDigitDistance;
    fruxolin::LeaveScore(first, kCharacterScore, [=](std::uint16_t offset, std::uint8_t value) {
        const bool digit = offset >= firstDigit;
        platform::dos::FarWriteByte(psp, offset, digit ? value + '0' : value);
    });

    const platform::dos::EnvironmentValue order = platform::dos::OwnEnvironmentValue("CHARDIGS=");
    if (std::string_view(order.data()) == "then-values") {
        stand_in::LeaveScore(memory, stand_in::ScorePlace(memory, kSecondMarkerAfter), kValueScore);
    }
    return 0;
}
