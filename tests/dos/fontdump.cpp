// Writes the video BIOS's 8x16 character font (256 glyphs of 16 rows, one
// byte a row) to FONT.BIN, so the tests can read screenshots back as text
// against the very glyphs the emulated machine draws.
#include <array>
#include <cstdint>

#include "platform/console.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

namespace {

constexpr std::uint16_t kFontBytes = 256 * 16;
constexpr std::uint16_t kGraphicsFontVector = 0x43 * 4;

std::array<char, kFontBytes> font;

}  // namespace

int main() {
    // INT 10h AX=1130h with BH=06h reports this table in ES:BP, which the
    // interrupt wrapper does not hand back; a mode with 16-line characters
    // points the graphics font vector 43h at the same table.
    platform::SetGraphicsMode();
    const std::uint16_t offset = platform::dos::FarReadWord(0, kGraphicsFontVector);
    const std::uint16_t segment = platform::dos::FarReadWord(0, kGraphicsFontVector + 2);
    for (std::uint16_t i = 0; i < kFontBytes; ++i) {
        font[i] = static_cast<char>(platform::dos::FarReadByte(segment, offset + i));
    }
    platform::OpenRecordFile("FONT.BIN", kFontBytes);
    platform::WriteRecord(1, font);
    platform::EndProgram();  // closes the file and brings the text mode back
}
