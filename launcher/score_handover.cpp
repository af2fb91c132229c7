#include "launcher/score_handover.h"

#include <string_view>

#include "launcher/blanks.h"
#include "launcher/screen_colours.h"
#include "platform/console.h"
#include "platform/dos_services.h"

namespace launcher {

namespace {

// The window is read where it lies, after the game has ended: no copy of
// it stays in the launcher's memory while the game runs.
constexpr std::uint16_t kScanLength = hand_over::kWindowLength;
constexpr std::int32_t kParagraph = hand_over::kParagraphBytes;
constexpr std::int32_t kParagraphsAboveBase = hand_over::kWindowParagraphsAboveBase;
constexpr std::int32_t kOffsetAboveBase = hand_over::kWindowOffsetAboveBase;

constexpr std::string_view kMarker = hand_over::kMarker;
// Marker positions count from 1, window bytes from 0.
constexpr int kLastMarkerPos = hand_over::kLastMarkerOffset + 1;

constexpr int kIndicatorRow = 25;
constexpr int kIndicatorColumn = 60;
constexpr std::string_view kIndicator = "scanning RAM ...";
constexpr int kIndicatorColour = colour::kLightMagenta;

// Byte `index` of the window, counted from 0.
std::uint8_t WindowByte(ScanWindow window, std::uint16_t index) {
    return platform::PeekByte(window.segment, static_cast<std::uint16_t>(window.offset + index));
}

// The six characters of the digit bytes behind the marker at markerPos;
// false when a byte is no digit value 0 to 9.
bool ReadDigits(ScanWindow window, int markerPos, ScoreText& scoreText) {
    const int firstDigit = markerPos - 1 + hand_over::kDigitDistance;
    for (int l = 0; l < hand_over::kDigitCount; ++l) {
        const std::uint8_t digit = WindowByte(window, static_cast<std::uint16_t>(firstDigit + l));
        if (digit > 9) return false;
        scoreText[l] = static_cast<char>('0' + digit);
    }
    return true;
}

}  // namespace

std::int32_t ComputeScanBase() {
    // Not 640 KiB less the memory held above: an interpreter may keep part
    // of itself at the top of memory, above the launcher's block.
    return static_cast<std::int32_t>(platform::KeptMemoryEnd());
}

ScanWindow ScoreWindow(std::int32_t scanBase) {
    // A linear address, never below 0: unsigned, the division is a shift,
    // and a base above 476,287 still names its segment.
    const auto base = static_cast<std::uint32_t>(scanBase);
    return {static_cast<std::uint16_t>(base / kParagraph + kParagraphsAboveBase),
            static_cast<std::uint16_t>(base % kParagraph + kOffsetAboveBase)};
}

void FillScoreWindow(std::int32_t scanBase, std::uint8_t value) {
    const ScanWindow window = ScoreWindow(scanBase);
    // A launcher started with little free memory finds the window reaching
    // past the memory it holds; the fill leaves what lies beyond alone.
    platform::FillMemory(window.segment, window.offset, kScanLength, value);
}

std::int16_t FindMarker(ScanWindow window, std::uint16_t from) {
    // Searched where it lies: no copy of the window is made, and nothing is
    // written anywhere before it has been read.
    const auto start = static_cast<std::uint16_t>(from - 1);
    const auto length = static_cast<std::uint16_t>(kScanLength - start);
    const std::uint16_t found = platform::FindInMemory(
        window.segment, static_cast<std::uint16_t>(window.offset + start), length, kMarker);
    return found == length ? 0 : static_cast<std::int16_t>(from + found);
}

ScoreText ReadScoreText(ScanWindow window) {
    ScoreText scoreText;
    // A marker too late for its digits to fit in the window, or one with a
    // byte behind it that is no digit value (a character code, say), is no
    // hand-over: the search goes on behind it. Without one the game has
    // left no score, and none is made up from whatever bytes stand there.
    for (int markerPos = FindMarker(window, 1); markerPos != 0 && markerPos <= kLastMarkerPos;
         markerPos = FindMarker(window, static_cast<std::uint16_t>(markerPos + 1))) {
        if (ReadDigits(window, markerPos, scoreText)) return scoreText;
    }
    scoreText.fill('0');
    return scoreText;
}

ScoreText ScoreHandOver(std::int32_t scanBase) {
    platform::SetColour(kIndicatorColour);
    platform::Locate(kIndicatorRow, kIndicatorColumn);
    platform::PrintText(kIndicator);
    return ReadScoreText(ScoreWindow(scanBase));
}

void EraseIndicator() {
    platform::Locate(kIndicatorRow, kIndicatorColumn);
    platform::PrintText(Blanks(kIndicator.size()));
}

}  // namespace launcher
