// Boxes on the screen are written as pictures in ASCII stand-ins for the
// code page 437 box-drawing glyphs, so that their sources look like the
// screen and the source file's own encoding never matters.
//
// The program keeps a picture packed: its lines one after the other, and
// every run that repeats the byte before it, or the four bytes before it,
// as one byte below the blank, which no picture holds. The letter panel's
// 621 bytes take 209 so, the replay box's 170 take 66.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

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

namespace packed {

// A packed byte below the blank repeats: kLongStep bytes back when it has
// kLongStepBit, else one; as many bytes as its low bits say.
inline constexpr std::uint8_t kFirstPictureByte = ' ';
inline constexpr std::uint8_t kLongStepBit = 0x10;
inline constexpr std::uint8_t kCountBits = 0x0F;
inline constexpr std::uint16_t kLongStep = 4;
inline constexpr std::uint16_t kWidestLine = 69;

// Unpacks one line of `width` bytes from `from` on; returns where the next
// line's bytes begin.
constexpr const char* UnpackLine(const char* from, char* line, std::uint16_t width) {
    for (std::uint16_t at = 0; at < width;) {
        const auto byte = static_cast<std::uint8_t>(*from++);
        if (byte >= kFirstPictureByte) {
            line[at++] = static_cast<char>(byte);
            continue;
        }
        const std::uint16_t step = byte & kLongStepBit ? kLongStep : 1;
        for (std::uint16_t count = byte & kCountBits; count != 0; --count, ++at) {
            line[at] = line[at - step];
        }
    }
    return from;
}

// How many bytes of a line from `at` on repeat those `step` bytes before.
template <std::size_t Width>
constexpr std::size_t RepeatAt(const PictureLine<Width>& line, std::size_t at, std::size_t step) {
    std::size_t count = 0;
    while (at >= step && at + count < Width && count < kCountBits &&
           line.bytes[at + count] == line.bytes[at + count - step]) {
        ++count;
    }
    return count;
}

// Packs the picture into `into` (when not null); returns the packed length.
template <std::size_t Width, std::size_t Lines>
constexpr std::size_t Pack(const std::array<PictureLine<Width>, Lines>& picture, char* into) {
    static_assert(Width <= kWidestLine);
    std::size_t length = 0;
    for (const PictureLine<Width>& line : picture) {
        for (std::size_t at = 0; at < Width;) {
            const std::size_t near = RepeatAt(line, at, 1);
            const std::size_t far = RepeatAt(line, at, kLongStep);
            const std::size_t count = far > near ? far : near;
            char byte = line.bytes[at];
            // A byte below the blank would unpack as a repeat: the check of
            // the packed picture finds it.
            if (count >= 2) byte = static_cast<char>(count | (far > near ? kLongStepBit : 0));
            if (into != nullptr) into[length] = byte;
            ++length;
            at += count >= 2 ? count : 1;
        }
    }
    return length;
}

}  // namespace packed

// Draws packed lines of `width` bytes, one a row from (topRow, column) down.
void DrawPackedPicture(std::span<const char> bytes, std::uint16_t width, int topRow, int column);

// The picture drawn one line a row from (topRow, column) down.
template <const auto& kPicture>
void DrawPicture(int topRow, int column) {
    constexpr std::uint16_t kWidth = kPicture[0].bytes.size();
    static constexpr auto kPacked = [] {
        std::array<char, packed::Pack(kPicture, nullptr)> bytes{};
        packed::Pack(kPicture, bytes.data());
        return bytes;
    }();
    static_assert(
        [] {
            const char* from = kPacked.data();
            for (const auto& line : kPicture) {
                std::array<char, kWidth> unpacked{};
                from = packed::UnpackLine(from, unpacked.data(), kWidth);
                if (unpacked != line.bytes) return false;
            }
            return from == kPacked.data() + kPacked.size();
        }(),
        "the packed picture unpacks to the picture");
    DrawPackedPicture(kPacked, kWidth, topRow, column);
}

}  // namespace launcher
