// Writes the video BIOS's character fonts (256 glyphs, one byte a pixel
// row) so the tests can read screenshots back as text against the very
// glyphs the emulated machine draws: FONT.BIN with 16 rows a glyph (VGA
// graphics), FONT14.BIN with 14 (EGA and Hercules text) and FONT8.BIN
// with 8 (CGA text); and TEXTFONT.BIN, the 16-row glyphs that VGA text
// mode draws from the character generator's plane, which DOSBox-X does
// not fill from the table it gives graphics modes.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/pc.h"
#include "saving/record_file.h"

namespace {

struct DumpedFont {
    std::uint8_t videoMode;  // a graphics mode with glyphs of that height
    std::uint8_t lines;
    std::string_view file;
};

constexpr std::array<DumpedFont, 3> kFonts{{
    {0x12, 16, "FONT.BIN"},
    {0x10, 14, "FONT14.BIN"},
    {0x13, 8, "FONT8.BIN"},
}};

constexpr std::uint16_t kGlyphs = 256;
constexpr std::uint8_t kTextMode = 0x03;
constexpr std::uint8_t kTextLines = 16;
// The character generator holds a glyph every 32 bytes of plane 2.
constexpr std::uint16_t kGeneratorGlyphBytes = 32;
constexpr std::uint16_t kVideoSegment = 0xA000;
constexpr std::uint8_t kGraphicsFontVector = 0x43;
// With 8-line glyphs vector 43h covers only the first half of the table.
constexpr std::uint8_t kUpperHalfFontVector = 0x1F;

std::array<char, kGlyphs * 16> font;

void CopyGlyphs(std::uint8_t vector, std::uint16_t firstGlyph, std::uint16_t glyphs,
                std::uint8_t lines) {
    const auto vectorOffset = static_cast<std::uint16_t>(vector * 4);
    const std::uint16_t offset = platform::dos::FarReadWord(0, vectorOffset);
    const std::uint16_t segment = platform::dos::FarReadWord(0, vectorOffset + 2);
    const std::uint16_t start = firstGlyph * lines;
    for (std::uint16_t i = 0; i < glyphs * lines; ++i) {
        font[start + i] = static_cast<char>(platform::dos::FarReadByte(segment, offset + i));
    }
}

void OutPortWord(std::uint16_t port, std::uint16_t value) {
    asm volatile("outw %[value], %[port]" : : [value] "a"(value), [port] "d"(port));
}

// Index registers take the index in the low byte and the value in the high.
void SetSequencer(std::uint8_t index, std::uint8_t value) {
    OutPortWord(0x3C4, static_cast<std::uint16_t>(value << 8 | index));
}

void SetGraphicsController(std::uint8_t index, std::uint8_t value) {
    OutPortWord(0x3CE, static_cast<std::uint16_t>(value << 8 | index));
}

// Opens plane 2 at A000h for reading, as the BIOS does to load a font,
// copies the glyphs and puts the text mode's odd/even access back.
void CopyTextModeGlyphs() {
    SetSequencer(0x04, 0x07);
    SetGraphicsController(0x04, 0x02);
    SetGraphicsController(0x05, 0x00);
    SetGraphicsController(0x06, 0x04);
    for (std::uint16_t glyph = 0; glyph < kGlyphs; ++glyph) {
        for (std::uint16_t line = 0; line < kTextLines; ++line) {
            font[glyph * kTextLines + line] = static_cast<char>(platform::dos::FarReadByte(
                kVideoSegment, static_cast<std::uint16_t>(glyph * kGeneratorGlyphBytes + line)));
        }
    }
    SetSequencer(0x04, 0x03);
    SetGraphicsController(0x04, 0x00);
    SetGraphicsController(0x05, 0x10);
    SetGraphicsController(0x06, 0x0E);
}

void WriteFont(std::string_view file, std::uint16_t bytes) {
    saving::OpenRecordFile(file, bytes);
    saving::WriteRecord(1, std::span<const char>(font.data(), bytes));
    saving::CloseRecordFile();
}

}  // namespace

int main() {
    // INT 10h AX=1130h reports the tables in ES:BP, which the interrupt
    // wrapper does not hand back; setting a mode points vector 43h at the
    // table of its glyph height instead.
    for (const DumpedFont& dumped : kFonts) {
        platform::CallVideoBios({.ax = dumped.videoMode});
        const std::uint16_t bytes = kGlyphs * dumped.lines;
        if (dumped.lines == 8) {
            CopyGlyphs(kGraphicsFontVector, 0, kGlyphs / 2, dumped.lines);
            CopyGlyphs(kUpperHalfFontVector, kGlyphs / 2, kGlyphs / 2, dumped.lines);
        } else {
            CopyGlyphs(kGraphicsFontVector, 0, kGlyphs, dumped.lines);
        }
        WriteFont(dumped.file, bytes);
    }
    platform::CallVideoBios({.ax = kTextMode});
    CopyTextModeGlyphs();
    WriteFont("TEXTFONT.BIN", kGlyphs * kTextLines);
    platform::EndProgram();  // brings the text mode back
}
