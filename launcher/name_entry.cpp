#include "launcher/name_entry.h"

#include <algorithm>
#include <array>

#include "launcher/blanks.h"
#include "launcher/input_wait.h"
#include "launcher/pointer_windows.h"
#include "launcher/screen_picture.h"
#include "launcher/text_positions.h"
#include "platform/console.h"

namespace launcher {

namespace {

constexpr int kPanelTopRow = 3;
constexpr int kPanelColumn = 5;

// Drawn at rows 3 to 11 from column 5. Umlauts: \x8E Ä, \x99 Ö, \x9A Ü,
// \x84 ä, \x94 ö, \x81 ü.
constexpr std::array<PictureLine<69>, 9> PanelLines = {
    Picture("{===^===^===^===^===^===^===^===^===^===^===^===^===^===^===^===^===}"),
    Picture("! A | B | C | D | E | F | G | H | I | J | K | L | M | N | O | P | Q !"),
    Picture(">~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~<"),
    Picture("! R | S | T | U | V | W | X | Y | Z | \x8E | \x99 | \x9A | . | , | - | / | * !"),
    Picture(">~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~<"),
    Picture("! a | b | c | d | e | f | g | h | i | j | k | l | m | n | o | p | q !"),
    Picture(">~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~+~~~`~~~+~~~`~~~<"),
    Picture("! r | s | t | u | v | w | x | y | z | \x84 | \x94 | \x81 |   |  Del  |  O.K. !"),
    Picture("[===_===_===_===_===_===_===_===_===_===_===_===_===_=======_=======]"),
};

// What each of the 17 cells of the four character rows gives, one row
// after the other: "<" deletes the last character, "#" ends the entry. One
// text, not one a row: the program then holds no table of where each row
// lies.
constexpr std::size_t kCellsPerRow = 17;
constexpr std::string_view PanelCells =
    "ABCDEFGHIJKLMNOPQ"
    "RSTUVWXYZ\x8E\x99\x9A.,-/*"  // Ä Ö Ü
    "abcdefghijklmnopq"
    "rstuvwxyz\x84\x94\x81 <<##";  // ä ö ü
constexpr int kCellRows = static_cast<int>(PanelCells.size() / kCellsPerRow);
static_assert(PanelCells.size() == kCellRows * kCellsPerRow, "every row has all its cells");

constexpr char kDeleteCell = '<';
constexpr char kFinishCell = '#';

constexpr char kEnter = '\r';
constexpr char kBackspace = '\b';
constexpr char kDeleteScanCode = 83;

// Each character row answers to the 32 pixels from the middle of the line
// above it to the middle of the line below it.
constexpr int kFirstBandTop = 40;
constexpr int kBandHeight = 32;
// A cell answers from 5 pixels into the column of its left divider.
constexpr int kCellOffset = 5;
constexpr int kCellWidth = 32;

constexpr int kNameRow = 23;
constexpr int kNameColumn = 7;
constexpr std::size_t kShownNameLength = 20;

enum class Choice { Ignored, Nothing, Append, Delete, Finish };

struct Selection {
    Choice choice;
    char character = 0;
};

Selection CellSelection(char cell) {
    if (cell == kDeleteCell) return {Choice::Delete};
    if (cell == kFinishCell) return {Choice::Finish};
    return {Choice::Append, cell};
}

// Whether a cell of the panel adds this character to a name. The panel's
// cells are searched rather than KeyAlphabet, which holds the same
// characters (checked below) and so needs no copy in the program.
constexpr bool CellGives(char character) {
    if (character == kDeleteCell || character == kFinishCell) return false;
    for (char cell : PanelCells) {
        if (cell == character) return true;
    }
    return false;
}

constexpr bool CellsGiveExactlyKeyAlphabet() {
    std::size_t given = 0;
    for (std::size_t i = 0; i < PanelCells.size(); ++i) {
        const bool sameAsLeft = i % kCellsPerRow > 0 && PanelCells[i - 1] == PanelCells[i];
        if (!CellGives(PanelCells[i]) || sameAsLeft) continue;
        if (KeyAlphabet.find(PanelCells[i]) == std::string_view::npos) return false;
        ++given;
    }
    for (char key : KeyAlphabet) {
        if (!CellGives(key)) return false;
    }
    return given == KeyAlphabet.size();
}
static_assert(CellsGiveExactlyKeyAlphabet(), "the keys a name takes are what the cells add");

Selection MouseSelection(int x, int y) {
    const int bandsBottom = kFirstBandTop + kBandHeight * kCellRows;
    if (y < kFirstBandTop || y >= bandsBottom) return {Choice::Ignored};
    const int row = (y - kFirstBandTop) / kBandHeight;
    // Left of the first cell the quotient is 0 or below, whether it
    // truncates or rounds down, so nothing is chosen there either way.
    const int cell = (x - kCellOffset) / kCellWidth;
    if (cell < 1 || cell > static_cast<int>(kCellsPerRow)) return {Choice::Nothing};
    return CellSelection(PanelCells[row * kCellsPerRow + cell - 1]);
}

Selection KeySelection(const platform::KeyText& key) {
    const char first = key.bytes[0];
    if (key.length == 1) {
        if (first == kEnter) return {Choice::Finish};
        if (first == kBackspace) return {Choice::Delete};
        if (CellGives(first)) return {Choice::Append, first};
    }
    if (key.length == 2 && first == 0 && key.bytes[1] == kDeleteScanCode) return {Choice::Delete};
    return {Choice::Ignored};
}

// Always 20 characters, so a shorter name erases what a longer one left.
void ShowName(const NameText& nameText) {
    const std::string_view name{nameText.view().data(),
                                std::min(nameText.size(), kShownNameLength)};
    platform::Locate(kNameRow, kNameColumn);
    platform::PrintText(name);
    platform::PrintLine(Blanks(kShownNameLength - name.size()));
}

// Returns whether the entry is finished.
bool Take(const Selection& selection, NameText& nameText) {
    if (selection.choice == Choice::Ignored) return false;
    if (selection.choice == Choice::Finish) return true;
    if (selection.choice == Choice::Delete) nameText.pop_back();
    if (selection.choice == Choice::Append) nameText.push_back(selection.character);
    ShowName(nameText);
    return false;
}

// The key first (no key selects nothing), then the presses. Presses of one
// button counted between two looks each pick once, all where the last of
// them was: the driver keeps no other place, and looks follow each other
// within milliseconds.
bool TakeAll(const KeyAndPresses& input, NameText& nameText) {
    if (Take(KeySelection(input.keyText), nameText)) return true;
    for (const devices::ButtonPresses& counted : input.presses) {
        for (int press = 0; press < counted.count; ++press) {
            if (Take(MouseSelection(counted.x, counted.y), nameText)) return true;
        }
    }
    return false;
}

}  // namespace

void DrawNamePanel() {
    DrawPicture<PanelLines>(kPanelTopRow, kPanelColumn);
}

void EnterName(devices::MouseServices& mouse, NameText& nameText) {
    // Keys and clicks from before the entry were meant for the game; every
    // one given once "Name: " shows counts, however fast they come, so they
    // are dropped before it shows, not after.
    FlushKeyboard();
    ForgetPresses(mouse);
    platform::Locate(kNameRow, kFirstColumn);
    platform::PrintLine("Name: ");
    while (!TakeAll(WaitForKeyOrPress(mouse), nameText)) {
    }
    mouse.MouseSetWindow(kUpperScreenWindow.top, kUpperScreenWindow.left, kUpperScreenWindow.bottom,
                         kUpperScreenWindow.right);
    mouse.MouseSetPosition(kTopLeftCorner.x, kTopLeftCorner.y);
}

}  // namespace launcher
