// Stands in for a game that leaves its score's digits as characters '0' to
// '9' instead of their values: the marker where the demo game puts it, and
// behind it the characters of 001234; before it, beginnings of the marker
// that a search must pass. With CHARDIGS=then-values it leaves a second
// marker 1,000 bytes after the first, with the digit values of 4321 behind
// it.
#include <cstdint>
#include <string_view>

#include "game/dos/pc_access.h"
#include "game/hand_over.h"
#include "game/psp_chain.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"

namespace {

constexpr std::uint32_t kCharacterScore = 1234;
constexpr std::uint32_t kValueScore = 4321;
constexpr std::uint16_t kSecondMarkerAfter = 1'000;
// A marker's first byte twice, then all of it but its last.
constexpr std::string_view kBrokenMarkers = "BBWAW";
constexpr std::uint16_t kBrokenMarkersBefore = 100;

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

}  // namespace

int main() {
    const std::uint16_t psp = platform::dos::OwnSegment();
    const fruxolin::MemoryBlock game = fruxolin::BlockOf(psp, ReadWord);
    const fruxolin::MemoryBlock launcher = fruxolin::dos::FindLauncher(psp);
    const std::uint32_t used = std::uint32_t{platform::dos::OccupiedParagraphs()} * 16;
    const fruxolin::HandOverPlace first =
        fruxolin::FindHandOverPlace(launcher.End(), psp, game.bytes, used);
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
        const fruxolin::HandOverPlace second =
            fruxolin::FindHandOverPlace(launcher.End() + kSecondMarkerAfter, psp, game.bytes, used);
        fruxolin::LeaveScore(second, kValueScore, [psp](std::uint16_t offset, std::uint8_t value) {
            platform::dos::FarWriteByte(psp, offset, value);
        });
    }
    return 0;
}
