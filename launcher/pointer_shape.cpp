#include "launcher/pointer_shape.h"

#include "launcher/pointer_windows.h"

namespace launcher {

namespace {

// Top pixel row first; within a row the first character is the leftmost
// pixel. "1" inverts the screen pixel, "0" lets it show through.
// clang-format off
constexpr std::array<std::string_view, 16> PointerRows = {
    "1000000000000000",
    "1110000000000000",
    "1111100000000000",
    "1111111000000000",
    "1101100000000000",
    "0000110000000000",
    "0000011000000000",
    "0000001100000000",
    "0000000110000000",
    "0000000011000000",
    "0000000001100000",
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
    "0000000000000000",
};
// clang-format on

constexpr std::size_t kWordBits = 16;
constexpr std::size_t kScreenMaskBytes = 32;
// A screen-mask byte that lets all eight pixels show through.
constexpr std::uint8_t kShowThrough = 0xFF;

// The tip of the arrow, its top-left pixel.
constexpr std::int16_t kHotSpotX = 0;
constexpr std::int16_t kHotSpotY = 0;
// 20 mickeys per 8 pixels: a calm pointer for picking letters.
constexpr std::int16_t kMickeysPerEightPixels = 20;

// Constant expressions both: the masks are the same in every cycle, so
// the program holds them as built at compile time, not the rows they come
// from nor the code that reads them.
constexpr void ReadBits(std::string_view bits, std::int16_t& result) {
    std::uint32_t sum = 0;
    std::size_t bit = 0;
    // A word has no room for more than 16 bits: characters beyond them, at
    // the front, add nothing.
    for (auto c = bits.rbegin(); c != bits.rend() && bit < kWordBits; ++c, ++bit) {
        if (*c == '1') sum += std::uint32_t{1} << bit;
    }
    // Modulo 2^16, so a set bit 15 gives the negative reading.
    result = static_cast<std::int16_t>(static_cast<std::uint16_t>(sum));
}

constexpr PointerMasks MasksOfTheRows() {
    PointerMasks masks{};
    for (std::size_t i = 0; i < kScreenMaskBytes; ++i) masks[i] = kShowThrough;
    std::size_t position = kScreenMaskBytes;
    for (std::string_view row : PointerRows) {
        std::int16_t value = 0;
        ReadBits(row, value);
        const auto pattern = static_cast<std::uint16_t>(value);
        masks[position++] = static_cast<std::uint8_t>(pattern & 0xFF);
        masks[position++] = static_cast<std::uint8_t>(pattern >> 8);
    }
    return masks;
}

constexpr PointerMasks kMasks = MasksOfTheRows();

}  // namespace

void BitsToWord(std::string_view bits, std::int16_t& result) {
    ReadBits(bits, result);
}

PointerMasks BuildPointerMasks() {
    return kMasks;
}

void SetUpPointer(devices::MouseServices& mouse) {
    mouse.MouseSetShape(kHotSpotX, kHotSpotY, kMasks);
    mouse.MouseSetWindow(kPanelWindow.top, kPanelWindow.left, kPanelWindow.bottom,
                         kPanelWindow.right);
    mouse.MouseShowPointer();
    mouse.MouseSetRatio(kMickeysPerEightPixels);
    mouse.MouseSetPosition(kPanelStart.x, kPanelStart.y);
}

}  // namespace launcher
