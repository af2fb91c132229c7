// Boxes on the screen are written as pictures in ASCII stand-ins for the
// code page 437 box-drawing glyphs, so that their sources look like the
// screen and the source file's own encoding never matters.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/console.h"

namespace launcher {

constexpr char BoxGlyph(char standIn) {
    switch (standIn) {
        case '{': return '\xC9';  // ╔
        case '}': return '\xBB';  // ╗
        case '[': return '\xC8';  // ╚
        case ']': return '\xBC';  // ╝
        case '=': return '\xCD';  // ═
        case '!': return '\xBA';  // ║
        case '^': return '\xD1';  // ╤
        case '_': return '\xCF';  // ╧
        case '>': return '\xC7';  // ╟
        case '<': return '\xB6';  // ╢
        case '(': return '\xDA';  // ┌
        case ')': return '\xBF';  // ┐
        case '@': return '\xC0';  // └
        case '$': return '\xD9';  // ┘
        case '~': return '\xC4';  // ─
        case '|': return '\xB3';  // │
        case '+': return '\xC5';  // ┼
        case ';': return '\xC2';  // ┬
        case '`': return '\xC1';  // ┴
        default: return standIn;
    }
}

// One line of a picture, exactly as long as its stand-in text.
template <std::size_t Width>
struct PictureLine {
    std::array<char, Width> bytes;
    constexpr std::string_view view() const { return {bytes.data(), Width}; }
};

template <std::size_t Size>
constexpr PictureLine<Size - 1> Picture(const char (&standIns)[Size]) {
    PictureLine<Size - 1> line{};
    for (std::size_t i = 0; i + 1 < Size; ++i) line.bytes[i] = BoxGlyph(standIns[i]);
    return line;
}

// One line a row from (topRow, column) down.
template <std::size_t Width, std::size_t Lines>
void DrawPicture(const std::array<PictureLine<Width>, Lines>& picture, int topRow, int column) {
    int row = topRow;
    for (const auto& line : picture) {
        platform::Locate(row++, column);
        platform::PrintLine(line.view());
    }
}

}  // namespace launcher
