#include "game/memory_report.h"

#include <array>
#include <string_view>

#include "game/decimal_text.h"

namespace fruxolin {

namespace {

class ReportWriter {
public:
    explicit ReportWriter(std::span<char> text) : text_(text) {}

    void Line(std::string_view name, std::uint32_t value) {
        Append(name);
        Append("=");
        std::array<char, 10> digits{};
        Append({digits.data(), FormatDecimal(value, digits)});
        Append("\r\n");
    }

    std::size_t length() const { return length_; }

private:
    void Append(std::string_view part) {
        for (char c : part) {
            if (length_ < text_.size()) text_[length_++] = c;
        }
    }

    std::span<char> text_;
    std::size_t length_ = 0;
};

}  // namespace

std::size_t ComposeMemoryReport(MemoryBlock game, MemoryBlock launcher, std::span<char> text) {
    ReportWriter writer(text);
    writer.Line("game_psp", game.segment);
    writer.Line("game_block_bytes", game.bytes);
    writer.Line("launcher_psp", launcher.segment);
    writer.Line("launcher_block_bytes", launcher.bytes);
    return writer.length();
}

}  // namespace fruxolin
