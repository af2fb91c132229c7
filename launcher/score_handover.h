// How the launcher takes the score a game hands back by the contract of
// hand_over/contract.h: the marker "BWAWA" and, 7,695 bytes after its first
// byte, six digit bytes in the memory the game was loaded into, right above
// ScanBase.
#pragma once

#include <cstdint>

#include "hand_over/contract.h"
#include "launcher/score_record.h"

namespace launcher {

struct ScanWindow {
    std::uint16_t segment;  // 3,000 paragraphs above ScanBase
    std::uint16_t offset;   // 253 to 268
};

// Where the memory the launcher keeps while the game runs ends, as a
// linear address: the game is loaded above it. Taken once, at start.
std::int32_t ComputeScanBase();

// The window covers ScanBase + 48,253 to ScanBase + 68,252.
ScanWindow ScoreWindow(std::int32_t scanBase);

// Sets every byte of the window to value, as far as the launcher holds
// it. Zeroed, nothing left there by an earlier game can be taken for a
// new score.
void FillScoreWindow(std::int32_t scanBase, std::uint8_t value);

// 1-based position of the first marker in the window that starts at
// position `from` (1 to 20,000) or later, 0 when there is none.
std::int16_t FindMarker(ScanWindow window, std::uint16_t from);

// The six digits behind the first marker whose digit bytes are all digit
// values and lie in the window; six zeros when there is none.
ScoreText ReadScoreText(ScanWindow window);

// Reads the score from the window while "scanning RAM ..." shows on the
// text screen.
ScoreText ScoreHandOver(std::int32_t scanBase);

// Blanks the place where the indicator stood, on the screen now in force.
void EraseIndicator();

}  // namespace launcher
