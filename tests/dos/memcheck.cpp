// Stands in for a game that puts all of its memory to use: writes every
// byte of its block above its own image and stack, reads them all back,
// clears them, writes MEMCHECK.TXT (the lines of the game's memory report,
// then checked_bytes and wrong_bytes) and leaves the score 4321 for the
// launcher that started it. The MEMCHECK_PEEK setting names an offset in
// the launcher's segment, in hexadecimal: the report then ends with
// peeked_word, the word there while the launcher waits for the game.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/decimal_text.h"
#include "game/memory_report.h"
#include "game/psp_chain.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/real_mode.h"
#include "saving/record_file.h"
#include "tests/dos/stand_in_score.h"

namespace {

constexpr std::uint32_t kScore = 4321;

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

// Differs from byte to byte and from one 256-byte page to the next.
std::uint8_t PatternAt(std::uint32_t linear) {
    return static_cast<std::uint8_t>(linear ^ (linear >> 8) ^ 0x5A);
}

std::uint16_t SegmentOf(std::uint32_t linear) {
    return static_cast<std::uint16_t>(linear >> 4);
}

std::uint16_t OffsetOf(std::uint32_t linear) {
    return static_cast<std::uint16_t>(linear & 15);
}

void Fill(std::uint32_t first, std::uint32_t end, bool pattern) {
    for (std::uint32_t at = first; at < end; ++at) {
        platform::dos::FarWriteByte(SegmentOf(at), OffsetOf(at), pattern ? PatternAt(at) : 0);
    }
}

std::uint32_t CountWrong(std::uint32_t first, std::uint32_t end) {
    std::uint32_t wrong = 0;
    for (std::uint32_t at = first; at < end; ++at) {
        wrong += platform::dos::FarReadByte(SegmentOf(at), OffsetOf(at)) != PatternAt(at);
    }
    return wrong;
}

// Appends "name=value" and a line end behind the first `length` bytes of
// text; returns the new length.
std::size_t AppendLine(std::span<char> text, std::size_t length, std::string_view name,
                       std::uint32_t value) {
    std::array<char, 10> digits{};
    const std::size_t count = fruxolin::FormatDecimal(value, digits);
    for (std::string_view part :
         {name, std::string_view("="), std::string_view(digits.data(), count),
          std::string_view("\r\n")}) {
        for (char c : part) {
            if (length < text.size()) text[length++] = c;
        }
    }
    return length;
}

// The setting's hexadecimal digits; false when there is none or another
// character.
bool HexadecimalSetting(std::string_view name, std::uint16_t& value) {
    const std::string_view text = platform::dos::OwnEnvironmentValue(name).data();
    value = 0;
    for (char c : text) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return false;
        value = static_cast<std::uint16_t>(value << 4 | digit);
    }
    return !text.empty();
}

}  // namespace

int main() {
    const stand_in::GameMemory memory = stand_in::OwnMemory();
    const fruxolin::MemoryBlock& game = memory.game;
    const fruxolin::MemoryBlock& launcher = memory.launcher;
    const std::uint32_t first = std::uint32_t{memory.psp} * 16 + memory.usedBytes;

    Fill(first, game.End(), true);
    const std::uint32_t wrong = CountWrong(first, game.End());
    // No byte of the pattern may look like a marker in the window.
    Fill(first, game.End(), false);

    std::array<char, fruxolin::kMemoryReportLength + 64> text{};
    std::size_t length = fruxolin::ComposeMemoryReport(game, launcher, text);
    length = AppendLine(text, length, "checked_bytes", game.End() - first);
    length = AppendLine(text, length, "wrong_bytes", wrong);
    std::uint16_t peeked;
    if (HexadecimalSetting("MEMCHECK_PEEK=", peeked)) {
        length = AppendLine(text, length, "peeked_word", ReadWord(launcher.segment, peeked));
    }
    saving::OpenRecordFile("MEMCHECK.TXT", static_cast<std::uint16_t>(length));
    saving::WriteRecord(1, {text.data(), length});
    saving::CloseRecordFile();

    stand_in::LeaveScore(memory, stand_in::ScorePlace(memory), kScore);
    return 0;
}
