// An 80x25 colour text screen held in memory, laid out like the video
// memory of text mode (character byte, then attribute byte), so a frame is
// drawn off screen and shown with one copy.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace fruxolin {

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;

// Attribute byte: background colour in the high nibble, foreground in the low.
constexpr std::uint8_t Attribute(int foreground, int background) {
    return static_cast<std::uint8_t>((background << 4) | foreground);
}

class TextScreen {
public:
    using Cells = std::array<std::uint16_t, kScreenRows * kScreenColumns>;

    void Clear(std::uint8_t attribute);
    // Rows and columns count from 1; whatever falls off the screen is dropped.
    void Put(int row, int column, char character, std::uint8_t attribute);
    void Write(int row, int column, std::string_view text, std::uint8_t attribute);
    void WriteCentred(int row, std::string_view text, std::uint8_t attribute);
    void FillRow(int row, std::uint8_t attribute);

    char CharacterAt(int row, int column) const;

    const Cells& cells() const { return cells_; }

private:
    Cells cells_{};
};

}  // namespace fruxolin
