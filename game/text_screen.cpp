#include "game/text_screen.h"

namespace fruxolin {

namespace {

constexpr bool OnScreen(int row, int column) {
    return row >= 1 && row <= kScreenRows && column >= 1 && column <= kScreenColumns;
}

constexpr int CellIndex(int row, int column) {
    return (row - 1) * kScreenColumns + column - 1;
}

constexpr std::uint16_t CellValue(char character, std::uint8_t attribute) {
    return static_cast<std::uint16_t>(attribute << 8 | static_cast<std::uint8_t>(character));
}

}  // namespace

void TextScreen::Clear(std::uint8_t attribute) {
    cells_.fill(CellValue(' ', attribute));
}

void TextScreen::Put(int row, int column, char character, std::uint8_t attribute) {
    if (OnScreen(row, column)) cells_[CellIndex(row, column)] = CellValue(character, attribute);
}

void TextScreen::Write(int row, int column, std::string_view text, std::uint8_t attribute) {
    for (char c : text) Put(row, column++, c, attribute);
}

void TextScreen::WriteCentred(int row, std::string_view text, std::uint8_t attribute) {
    Write(row, (kScreenColumns - static_cast<int>(text.size())) / 2 + 1, text, attribute);
}

void TextScreen::FillRow(int row, std::uint8_t attribute) {
    for (int column = 1; column <= kScreenColumns; ++column) Put(row, column, ' ', attribute);
}

char TextScreen::CharacterAt(int row, int column) const {
    return static_cast<char>(cells_[CellIndex(row, column)] & 0xFF);
}

}  // namespace fruxolin
