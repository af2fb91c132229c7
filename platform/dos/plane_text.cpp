#include "platform/dos/plane_text.h"

#include "platform/dos/real_mode.h"

namespace platform::dos {
namespace {

constexpr std::uint16_t kVideoSegment = 0xA000;
constexpr std::uint16_t kBytesPerLine = 80;
constexpr std::uint16_t kGlyphLines = 16;
constexpr std::uint16_t kGraphicsFontVector = 0x43 * 4;
// Equal to no byte of a text.
constexpr std::uint16_t kNoCharacter = 0xFFFF;
// Below EBP and ES.
constexpr std::uint16_t kEndOnStack = 6;
constexpr std::uint16_t kSkippedOnStack = 8;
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

// Each byte of the text becomes its glyph, down its cell. Two glyphs go
// out together, two pixel lines at a time: a word of each glyph, their
// bytes swapped into a word a line, four lines a round of a loop (the
// sixteen written out took some 100 bytes more; a round for each two lines
// drew the list a fifth slower). An odd last glyph goes with the one
// before it again, drawn twice alike; a text of one alone. Two blanks
// together are left out where the cells are blank already. The text goes
// through DX, the table through BX, the first glyph through SI and the
// distance to the second through BP; the text's end and the character
// left out lie on the stack.
[[gnu::noinline]] void CopyGlyphs(const GlyphTable& glyphs, const char* text, std::uint16_t count,
                                  std::uint16_t cell, bool onBlankCells) {
    std::uint16_t font = glyphs.segment;
    const std::uint16_t skipped = onBlankCells ? ' ' : kNoCharacter;
    asm volatile(
        "pushw %[skipped]\n\t"
        "leaw (%%edx,%%ecx), %%si\n\t"
        "pushw %%si\n\t"
        "pushw %%es\n\t"
        "pushl %%ebp\n\t"
        "movw %%ax, %%fs\n\t"
        "movw %[video], %%ax\n\t"
        "movw %%ax, %%es\n\t"
        "xorl %%ebp, %%ebp\n\t"
        "cmpw $1, %%cx\n\t"
        "je 7f\n\t"
        "1:\n\t"
        "movzbw (%%edx), %%si\n\t"
        "movzbw 1(%%edx), %%bp\n\t"
        "cmpw %c[skip](%%esp), %%si\n\t"
        "jne 2f\n\t"
        "cmpw %c[skip](%%esp), %%bp\n\t"
        "je 4f\n\t"
        "2:\n\t"
        "shlw $4, %%si\n\t"
        "addw %%bx, %%si\n\t"
        "shlw $4, %%bp\n\t"
        "addw %%bx, %%bp\n\t"
        "subw %%si, %%bp\n\t"
        "pushw %%bx\n\t"
        "pushw %%di\n\t"
        "movb $%c[lines]/4, %%bl\n\t"
        "3:\n\t"
        ".irp line,0,2\n\t"
        "movw %%fs:\\line(%%si), %%ax\n\t"
        "movw %%fs:\\line(%%bp,%%si), %%cx\n\t"
        "xchgb %%ah, %%cl\n\t"
        "movw %%ax, %%es:%c[across]*\\line(%%di)\n\t"
        "movw %%cx, %%es:%c[across]*(\\line+1)(%%di)\n\t"
        ".endr\n\t"
        "addw $4, %%si\n\t"
        "addw $4*%c[across], %%di\n\t"
        "decb %%bl\n\t"
        "jnz 3b\n\t"
        "popw %%di\n\t"
        "popw %%bx\n\t"
        "4:\n\t"
        "addw $2, %%dx\n\t"
        "addw $2, %%di\n\t"
        "movw %c[end](%%esp), %%cx\n\t"
        "subw %%dx, %%cx\n\t"
        "jz 9f\n\t"
        "decw %%cx\n\t"
        "jnz 1b\n\t"
        "decw %%dx\n\t"
        "decw %%di\n\t"
        "jmp 1b\n\t"
        "7:\n\t"
        "movzbw (%%edx), %%si\n\t"
        "shlw $4, %%si\n\t"
        "addw %%bx, %%si\n\t"
        "movw $%c[lines], %%cx\n\t"
        "8:\n\t"
        "lodsb %%fs:(%%si), %%al\n\t"
        "movb %%al, %%es:(%%di)\n\t"
        "addw %[across], %%di\n\t"
        "loop 8b\n\t"
        "9:\n\t"
        "popl %%ebp\n\t"
        "popw %%es\n\t"
        "popw %%ax\n\t"
        "popw %%ax"
        : "+d"(text), "+D"(cell), "+c"(count), "+a"(font)
        : "b"(glyphs.offset), [skipped] "rm"(skipped), [end] "i"(kEndOnStack),
          [skip] "i"(kSkippedOnStack), [video] "i"(kVideoSegment), [lines] "i"(kGlyphLines),
          [across] "i"(kBytesPerLine)
        : "si", "memory", "cc");
}

}  // namespace

void DrawPlaneText(int row, int column, std::string_view text, int colour, bool onBlankCells) {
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
               static_cast<std::uint16_t>(row * kGlyphLines * kBytesPerLine + column),
               onBlankCells);
    // Back to the state the mode set left, which the BIOS and the mouse
    // driver expect.
    SetRegister(kGraphicsController, kModeRegister, kWriteMode0);
    SetRegister(kGraphicsController, kSetReset, 0);
}

}  // namespace platform::dos
