#include "launcher/score_handover.h"

#include <algorithm>
#include <string_view>

#include "launcher/blanks.h"
#include "platform/console.h"
#include "platform/dos_services.h"

namespace launcher {

namespace {

constexpr std::int32_t kConventionalMemoryTop = 655'360;
constexpr std::int32_t kParagraph = 16;
constexpr std::int32_t kParagraphsAboveBase = 3'000;
constexpr std::int32_t kOffsetAboveBase = 253;
constexpr std::int32_t kWindowAboveBase = kParagraphsAboveBase * kParagraph + kOffsetAboveBase;

constexpr std::string_view kMarker = "BWAWA";
// Digit l (1 to 6) stands at MarkerPos + kDigitDistance + l.
constexpr int kDigitDistance = 7'694;
constexpr int kDigitCount = 6;
constexpr int kLastMarkerPos = kScanLength - kDigitDistance - kDigitCount;

constexpr int kIndicatorRow = 25;
constexpr int kIndicatorColumn = 60;
constexpr std::string_view kIndicator = "scanning RAM ...";
constexpr int kIndicatorColour = 13;  // light magenta

}  // namespace

std::int32_t ComputeScanBase() {
    return kConventionalMemoryTop - static_cast<std::int32_t>(platform::FreeMemory());
}

ScanWindow ScoreWindow(std::int32_t scanBase) {
    const std::int32_t paragraphs = scanBase / kParagraph;
    // Unsigned, so a base above 476,287 still names its segment.
    return {static_cast<std::uint16_t>(paragraphs + kParagraphsAboveBase),
            static_cast<std::uint16_t>(scanBase - paragraphs * kParagraph + kOffsetAboveBase)};
}

void ClearScoreWindow(std::int32_t scanBase) {
    const ScanWindow window = ScoreWindow(scanBase);
    // A launcher started with little free memory finds the window reaching
    // past the top of conventional memory, which is not its own: only the
    // part below the top is cleared.
    const std::int32_t belowTop = kConventionalMemoryTop - (scanBase + kWindowAboveBase);
    const std::int32_t count = std::clamp<std::int32_t>(belowTop, 0, kScanLength);
    platform::FillMemory(window.segment, window.offset, static_cast<std::uint16_t>(count), 0);
}

std::int16_t FindMarker(const ScanBuffer& buffer) {
    const auto found = std::search(
        buffer.begin(), buffer.end(), kMarker.begin(), kMarker.end(),
        [](std::uint8_t byte, char marker) { return byte == static_cast<std::uint8_t>(marker); });
    if (found == buffer.end()) return 0;
    return static_cast<std::int16_t>(found - buffer.begin() + 1);
}

ScoreText ReadScoreText(const ScanBuffer& buffer) {
    ScoreText scoreText;
    const int markerPos = FindMarker(buffer);
    // Without a marker, or with one too late for its digits to fit in the
    // window, the game has left no score: never read a phantom one from
    // whatever bytes happen to stand there or beyond the window.
    if (markerPos == 0 || markerPos > kLastMarkerPos) {
        scoreText.fill('0');
        return scoreText;
    }
    for (int l = 1; l <= kDigitCount; ++l) {
        // A byte above 207 wraps round to a low character; like any other
        // non-digit it stays in the text, which is read as a number later.
        const std::uint8_t digit = buffer[markerPos + kDigitDistance + l - 1];
        scoreText[l - 1] = static_cast<char>(static_cast<std::uint8_t>(digit + '0'));
    }
    return scoreText;
}

void ScoreHandOver(std::int32_t scanBase, ScanBuffer& buffer, ScoreText& scoreText) {
    platform::SetColour(kIndicatorColour);
    platform::Locate(kIndicatorRow, kIndicatorColumn);
    platform::PrintText(kIndicator);

    const ScanWindow window = ScoreWindow(scanBase);
    for (std::uint16_t i = 0; i < kScanLength; ++i) {
        buffer[i] =
            platform::PeekByte(window.segment, static_cast<std::uint16_t>(window.offset + i));
    }
    scoreText = ReadScoreText(buffer);

    platform::SetGraphicsMode();
    platform::Locate(kIndicatorRow, kIndicatorColumn);
    platform::PrintText(Blanks(kIndicator.size()));
}

}  // namespace launcher
