// Game programs for tests, leaving their score the way FRUXOLIN does.
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::string_view kMarker = "BWAWA";
constexpr std::uint32_t kDigitDistance = 7'695;       // marker's first byte to the first digit
constexpr std::uint32_t kWindowBeforeFirst = 48'252;  // window position 0 above ScanBase
constexpr std::uint32_t kMiddleOfRange = 6'000;       // into the window, where the game aims

void LeaveMarkerAndDigits(std::uint32_t marker, const std::array<std::uint8_t, 6>& digits) {
    Pc& pc = Machine();
    for (std::uint32_t i = 0; i < kMarker.size(); ++i) {
        internal::ByteAt(pc, marker + i) = static_cast<std::uint8_t>(kMarker[i]);
    }
    for (std::uint32_t i = 0; i < digits.size(); ++i) {
        internal::ByteAt(pc, marker + kDigitDistance + i) = digits[i];
    }
}

std::array<std::uint8_t, 6> DigitsOf(std::uint32_t score) {
    std::array<std::uint8_t, 6> digits{};
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        *digit = static_cast<std::uint8_t>(score % 10);
        score /= 10;
    }
    return digits;
}

}  // namespace

ChildProgram GameLeavingScore(std::uint32_t score) {
    // The game knows only where the launcher's block ends, as the real one
    // finds it through the PSP chain.
    return [score](ChildContext& context) {
        const std::uint32_t marker =
            context.launcherBlockEnd + kWindowBeforeFirst + 1 + kMiddleOfRange;
        if (marker >= context.loadAddress) LeaveMarkerAndDigits(marker, DigitsOf(score));
    };
}

ChildProgram GameLeavingNothing() {
    return [](ChildContext&) {};
}

ChildProgram GameLeavingBytesAt(int markerPos, std::array<std::uint8_t, 6> digits) {
    return [markerPos, digits](ChildContext&) {
        std::uint32_t marker = Machine().OccupiedEnd() + kWindowBeforeFirst + markerPos;
        LeaveMarkerAndDigits(marker, digits);
    };
}

}  // namespace sim
