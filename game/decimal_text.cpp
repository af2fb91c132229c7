#include "game/decimal_text.h"

#include <algorithm>

namespace fruxolin {

ScoreDigits SixDigits(std::uint32_t score) {
    std::uint32_t rest = std::min(score, kHighestScore);
    ScoreDigits digits{};
    for (std::size_t i = digits.size(); i-- > 0;) {
        digits[i] = static_cast<std::uint8_t>(rest % 10);
        rest /= 10;
    }
    return digits;
}

std::array<char, 6> SixDigitText(std::uint32_t score) {
    const ScoreDigits digits = SixDigits(score);
    std::array<char, 6> text{};
    for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('0' + digits[i]);
    return text;
}

std::size_t FormatDecimal(std::uint32_t value, std::span<char> text) {
    std::array<char, 10> reversed{};
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (std::size_t i = 0; i < count; ++i) text[i] = reversed[count - 1 - i];
    return count;
}

}  // namespace fruxolin
