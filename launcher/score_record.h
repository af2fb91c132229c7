// One best-list entry, exactly as it is stored in the best-list file:
// 40 bytes, name (18), blank, dd.mm.yy, blank, hh:mm, blank, score (6).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace launcher {

inline constexpr std::size_t kScoreRecordLength = 40;
inline constexpr std::size_t kHighScorePlaces = 10;
inline constexpr std::string_view kHighScoreFileName = "fruxolin.hig";

using ScoreRecord = std::array<char, kScoreRecordLength>;

struct RecordField {
    std::size_t offset;
    std::size_t length;
};

inline constexpr RecordField kNameField{0, 18};
inline constexpr RecordField kDateField{19, 8};   // dd.mm.yy
inline constexpr RecordField kTimeField{28, 5};   // hh:mm
inline constexpr RecordField kScoreField{34, 6};  // decimal digits, leading zeros

// The game's score as six characters, stored in a record unchanged.
using ScoreText = std::array<char, kScoreField.length>;

constexpr std::string_view FieldText(const ScoreRecord& record, RecordField field) {
    return {record.data() + field.offset, field.length};
}

// A free place of the list: forty blanks.
ScoreRecord BlankRecord();
bool IsBlankRecord(const ScoreRecord& record);

// The value of a text read as a decimal number: blanks, tabs and line ends
// are skipped wherever they stand, an optional sign is taken, and reading
// stops at the first character that cannot continue the number. A text
// without a number is worth 0. Scores are compared by this value, never
// as texts.
std::int32_t ScoreValue(std::string_view text);

inline std::int32_t RecordScoreValue(const ScoreRecord& record) {
    return ScoreValue(FieldText(record, kScoreField));
}

inline std::int32_t ScoreTextValue(const ScoreText& scoreText) {
    return ScoreValue({scoreText.data(), scoreText.size()});
}

}  // namespace launcher
