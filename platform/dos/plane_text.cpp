#include "platform/dos/plane_text.h"

#include "platform/dos/real_mode.h"

namespace platform::dos {
namespace {

constexpr std::uint16_t kVideoSegment = 0xA000;
constexpr std::uint16_t kBytesPerLine = 80;
constexpr std::uint16_t kGlyphLines = 16;
constexpr std::uint16_t kGraphicsFontVector = 0x43 * 4;
// Past the 38,400 bytes of the visible picture in every plane.
constexpr std::uint16_t kOffScreenByte = 0xFFFF;

constexpr std::uint16_t kSequencer = 0x3C4;
constexpr std::uint16_t kGraphicsController = 0x3CE;
constexpr std::uint8_t kMapMask = 2;
constexpr std::uint8_t kSetReset = 0;
constexpr std::uint8_t kEnableSetReset = 1;
constexpr std::uint8_t kDataRotate = 3;
constexpr std::uint8_t kModeRegister = 5;
constexpr std::uint8_t kBitMask = 8;
constexpr std::uint8_t kAllPlanes = 0x0F;
constexpr std::uint8_t kWriteMode0 = 0;
constexpr std::uint8_t kWriteMode3 = 3;

struct GlyphTable {
    std::uint16_t segment;
    std::uint16_t offset;  // of glyph 0; 16 bytes a glyph, top row first
};

GlyphTable GraphicsGlyphs() {
    return {FarReadWord(0, kGraphicsFontVector + 2), FarReadWord(0, kGraphicsFontVector)};
}

void SetRegister(std::uint16_t port, std::uint8_t index, std::uint8_t value) {
    OutPortWord(port, static_cast<std::uint16_t>(value << 8 | index));
}

// Zeros in all planes of a byte nobody sees, read back into the latches:
// every pixel a write leaves out then becomes colour 0.
void LoadZeroLatches() {
    asm volatile(
        "pushw %%es\n\t"
        "movw %[video], %%es\n\t"
        "movb $0, %%es:(%[at])\n\t"
        "movb %%es:(%[at]), %%al\n\t"
        "popw %%es"
        :
        : [video] "r"(kVideoSegment), [at] "b"(kOffScreenByte)
        : "ax", "memory");
}

// Each byte of the text becomes its glyph, one write a pixel line, down
// its cell. The video segment goes through AX, so that only two registers
// are asked for besides SI, DI and CX: inlined into a caller that keeps its
// frame pointer, a third may not be there.
void CopyGlyphs(const GlyphTable& glyphs, const char* text, std::uint16_t count,
                std::uint16_t cell) {
    asm volatile(
        "pushw %%es\n\t"
        "movw %[video], %%ax\n\t"
        "movw %%ax, %%es\n\t"
        "1:\n\t"
        "lodsb\n\t"
        "pushw %%ds\n\t"
        "pushw %%si\n\t"
        "xorb %%ah, %%ah\n\t"
        "shlw $4, %%ax\n\t"
        "addw %[table], %%ax\n\t"
        "movw %%ax, %%si\n\t"
        "movw %[font], %%ds\n\t"
        ".rept 15\n\t"
        "movsb\n\t"
        "addw %[down], %%di\n\t"
        ".endr\n\t"
        "movsb\n\t"
        "subw %[back], %%di\n\t"
        "popw %%si\n\t"
        "popw %%ds\n\t"
        "loop 1b\n\t"
        "popw %%es"
        : "+S"(text), "+D"(cell), "+c"(count)
        : [video] "i"(kVideoSegment), [font] "r"(glyphs.segment), [table] "r"(glyphs.offset),
          [down] "i"(kBytesPerLine - 1), [back] "i"((kGlyphLines - 1) * kBytesPerLine)
        : "ax", "memory");
}

}  // namespace

void DrawPlaneText(int row, int column, std::string_view text, int colour) {
    if (text.empty()) return;
    // Write mode 3: the glyph byte picks the pixels that take the colour
    // of the set/reset register; the others take the latches' zeros.
    SetRegister(kSequencer, kMapMask, kAllPlanes);
    SetRegister(kGraphicsController, kDataRotate, 0);
    SetRegister(kGraphicsController, kBitMask, 0xFF);
    SetRegister(kGraphicsController, kEnableSetReset, 0);
    SetRegister(kGraphicsController, kModeRegister, kWriteMode0);
    LoadZeroLatches();
    SetRegister(kGraphicsController, kSetReset, static_cast<std::uint8_t>(colour & kAllPlanes));
    SetRegister(kGraphicsController, kModeRegister, kWriteMode3);
    CopyGlyphs(GraphicsGlyphs(), text.data(), static_cast<std::uint16_t>(text.size()),
               static_cast<std::uint16_t>(row * kGlyphLines * kBytesPerLine + column));
    // Back to the state the mode set left, which the BIOS and the mouse
    // driver expect.
    SetRegister(kGraphicsController, kModeRegister, kWriteMode0);
    SetRegister(kGraphicsController, kSetReset, 0);
}

}  // namespace platform::dos
