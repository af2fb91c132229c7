// The console through the video BIOS, and in graphics mode straight into
// video memory. Text-mode characters go out one at a time with "write
// character and attribute" at a cursor we advance ourselves: it draws every
// byte as its glyph and never scrolls, unlike teletype output. In graphics
// mode the same glyphs are drawn into the planes a text at a time: the list
// and its panels appear without a BIOS call a byte. Keys come from the
// keyboard BIOS.
#include "platform/console.h"

#include <algorithm>
#include <cstdint>

#include "platform/dos/plane_text.h"
#include "platform/dos/pointer_for_drawing.h"
#include "platform/dos/real_mode.h"
#include "platform/pc.h"

namespace platform {
namespace {

constexpr std::uint16_t kTextMode = 0x03;
constexpr std::uint16_t kGraphicsMode = 0x12;
constexpr int kColumns = 80;
constexpr std::uint8_t kTextRows = 25;
constexpr std::uint8_t kGraphicsRows = 30;
constexpr std::uint8_t kStartColour = 7;  // light grey

// The BIOS's timer count, one step a tick (55 ms).
constexpr std::uint16_t kTimerCount = 0x6C;
constexpr int kSettlingTicks = 2;

// Video BIOS functions, by the number that goes in AH.
constexpr std::uint8_t kSetCursor = 0x02;
constexpr std::uint8_t kScrollUp = 0x06;  // AL 0: the whole window cleared
constexpr std::uint8_t kWriteCharacter = 0x09;

constexpr std::uint16_t VideoAx(std::uint8_t function, std::uint8_t al = 0) {
    return static_cast<std::uint16_t>(function << 8 | al);
}

// Bytes, not ints: the state stays in memory while a child runs.
struct ConsoleState {
    std::uint8_t colour = kStartColour;
    std::uint8_t row = 1;
    std::uint8_t column = 1;
    std::uint8_t rows = kTextRows;
    bool graphics = false;
};

ConsoleState console;

// The rows of the graphics screen that hold nothing since the last mode set
// or clear, a bit each: blanks printed there need no drawing. Not kept
// while a child runs: the screen is set anew after it.
[[gnu::section(".lent")]] std::uint32_t blankRows;
constexpr std::uint32_t kAllRowsBlank = 0xFFFF'FFFF;

// Only text mode writes at the BIOS's cursor: in graphics mode the calls,
// three a line of the list, cost as much as a dozen of its glyphs.
void PlaceCursor() {
    if (console.graphics) return;
    CallVideoBios(
        {.ax = VideoAx(kSetCursor),
         .bx = 0,
         .dx = static_cast<std::uint16_t>((console.row - 1) << 8 | (console.column - 1))});
}

void SetMode(std::uint16_t mode, std::uint8_t rows) {
    dos::ShowPointerDrawnAround();
    CallVideoBios({.ax = mode});
    console.rows = rows;
    console.row = 1;
    console.column = 1;
    console.graphics = mode == kGraphicsMode;
    blankRows = kAllRowsBlank;
}

void NextRow() {
    console.column = 1;
    if (console.row < console.rows) {
        ++console.row;
    }
}

// Writes at the BIOS cursor, which then moves to the next cell.
void WriteThroughBios(char c) {
    CallVideoBios({.ax = VideoAx(kWriteCharacter, static_cast<std::uint8_t>(c)),
                   .bx = static_cast<std::uint16_t>(console.colour),
                   .cx = 1});
    ++console.column;
    PlaceCursor();
}

}  // namespace

void SetTextMode() {
    SetMode(kTextMode, kTextRows);
    // DOSBox's display follows a change of mode some 50 ms later. When the
    // graphics mode came back sooner (a game that ends at once), an S3 card
    // lost a pixel row at A000:1000 of what was drawn next from the screen,
    // though not from video memory: the text mode stands that long first.
    for (int tick = 0; tick < kSettlingTicks; ++tick) {
        const std::uint8_t count = BiosDataByte(kTimerCount);
        while (BiosDataByte(kTimerCount) == count) {
        }
    }
}

void SetGraphicsMode() {
    SetMode(kGraphicsMode, kGraphicsRows);
}

void SetColour(int colour) {
    console.colour = static_cast<std::uint8_t>(colour);
}

void Locate(int row, int column) {
    console.row = static_cast<std::uint8_t>(row);
    console.column = static_cast<std::uint8_t>(column);
    PlaceCursor();
}

void PrintText(std::string_view text) {
    // Piece by piece up to the end of a row, where the cursor goes on as
    // the BIOS cursor would.
    while (!text.empty()) {
        const auto fits = static_cast<std::size_t>(std::max(kColumns + 1 - console.column, 1));
        const std::string_view piece{text.data(), std::min(text.size(), fits)};
        if (!console.graphics) {
            for (char c : piece) WriteThroughBios(c);
        } else {
            dos::HidePointerToDraw();
            // Never beside the picture: video memory goes on there.
            if (console.row >= 1 && console.row <= console.rows && console.column >= 1 &&
                console.column <= kColumns) {
                const std::uint32_t rowBit = std::uint32_t{1} << (console.row - 1);
                dos::DrawPlaneText(console.row - 1, console.column - 1, piece, console.colour,
                                   (blankRows & rowBit) != 0);
                blankRows &= ~rowBit;
            }
            console.column = static_cast<std::uint8_t>(console.column + piece.size());
        }
        if (console.column > kColumns) NextRow();
        text.remove_prefix(piece.size());
    }
    PlaceCursor();
}

void PrintLine(std::string_view text) {
    PrintText(text);
    NextRow();
    PlaceCursor();
}

void ClearScreen() {
    if (console.graphics) dos::HidePointerToDraw();
    // A fill rather than a mode set: setting the mode again would also
    // reset the mouse driver's pointer.
    CallVideoBios({.ax = VideoAx(kScrollUp),
                   .bx = 0,
                   .cx = 0,
                   .dx = static_cast<std::uint16_t>((console.rows - 1) << 8 | (kColumns - 1))});
    blankRows = kAllRowsBlank;
    Locate(1, 1);
}

namespace {

constexpr std::uint8_t kKeyboardInterrupt = 0x16;
// Keyboard BIOS functions, by the number that goes in AH.
constexpr std::uint16_t kPeekKey = 0x0100;
constexpr std::uint16_t kTakeKey = 0x0000;
// What enhanced keyboards put in AL for a key of their own cursor block.
constexpr std::uint8_t kEnhancedKeyMark = 0xE0;

}  // namespace

KeyText PollKey() {
    dos::ShowPointerDrawnAround();
    Registers regs{.ax = kPeekKey};
    if (dos::CallInterrupt<kKeyboardInterrupt>(regs) & dos::kZeroFlag) {
        return {};
    }
    regs = {.ax = kTakeKey};
    dos::CallInterrupt<kKeyboardInterrupt>(regs);
    const auto ascii = static_cast<std::uint8_t>(regs.ax);
    const auto scan = static_cast<std::uint8_t>(regs.ax >> 8);
    KeyText key;
    // Enhanced keyboards mark their own cursor block with E0h instead of
    // NUL; a typed character E0h comes with scan code 0.
    if (ascii == 0 || (ascii == kEnhancedKeyMark && scan != 0)) {
        key.bytes[1] = static_cast<char>(scan);
        key.length = 2;
    } else {
        key.bytes[0] = static_cast<char>(ascii);
        key.length = 1;
    }
    return key;
}

}  // namespace platform
