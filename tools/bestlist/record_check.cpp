#include "tools/bestlist/record_check.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "launcher/score_rank.h"
#include "tools/bestlist/cp437_text.h"

namespace bestlist {

namespace {

using launcher::FieldText;
using launcher::RecordField;
using launcher::ScoreRecord;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// The two digits at `at` as a number, or -1.
int TwoDigitValue(std::string_view text, std::size_t at) {
    if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return -1;
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// The DOS calendar starts in 1980, so a two-digit year names 1980 to 2079,
// where every fourth year is a leap year, 2000 included.
int DaysInMonth(int month, int year) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && year % 4 == 0 ? 29 : kDays[month - 1];
}

bool IsValidDate(std::string_view ddmmyy) {
    if (ddmmyy[2] != '.' || ddmmyy[5] != '.') return false;
    const int day = TwoDigitValue(ddmmyy, 0);
    const int month = TwoDigitValue(ddmmyy, 3);
    const int year = TwoDigitValue(ddmmyy, 6);
    if (month < 1 || month > 12 || year < 0) return false;
    return day >= 1 && day <= DaysInMonth(month, year);
}

bool IsValidTime(std::string_view hhmm) {
    if (hhmm[2] != ':') return false;
    const int hours = TwoDigitValue(hhmm, 0);
    const int minutes = TwoDigitValue(hhmm, 3);
    return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}

bool IsSixDigits(std::string_view score) {
    return std::all_of(score.begin(), score.end(), IsDigit);
}

// A field that must hold a certain form, and the finding when it does not.
struct FieldRule {
    FindingKind kind;
    RecordField field;
    bool (*holdsForm)(std::string_view text);
};

constexpr FieldRule kFieldRules[] = {
    {FindingKind::BadDate, launcher::kDateField, IsValidDate},
    {FindingKind::BadTime, launcher::kTimeField, IsValidTime},
    {FindingKind::BadScore, launcher::kScoreField, IsSixDigits},
};

Finding About(FindingKind kind, std::size_t number) {
    return {.kind = kind, .firstRecord = number, .lastRecord = number};
}

void AddRecordDamage(std::size_t number, const ScoreRecord& record,
                     std::vector<Finding>& findings) {
    Finding controls = About(FindingKind::ControlBytes, number);
    for (std::size_t offset = 0; offset < record.size(); ++offset) {
        const char c = record[offset];
        if (IsControlByte(c)) controls.bytes.push_back({static_cast<unsigned char>(c), offset});
    }
    if (!controls.bytes.empty()) findings.push_back(controls);
    // Each of the first three fields is followed by one blank.
    for (RecordField field : {launcher::kNameField, launcher::kDateField, launcher::kTimeField}) {
        const std::size_t separator = field.offset + field.length;
        if (record[separator] == ' ') continue;
        Finding missing = About(FindingKind::MissingBlank, number);
        missing.bytes.push_back({static_cast<unsigned char>(record[separator]), separator});
        findings.push_back(missing);
    }
    for (const FieldRule& rule : kFieldRules) {
        const std::string_view text = FieldText(record, rule.field);
        if (rule.holdsForm(text)) continue;
        Finding bad = About(rule.kind, number);
        bad.fieldText = DecodeCp437(text);
        bad.score = launcher::RecordScoreValue(record);
        findings.push_back(bad);
    }
}

launcher::ScoreText SixDigits(std::int32_t value) {
    launcher::ScoreText text;
    for (std::size_t i = text.size(); i > 0; --i, value /= 10) text[i - 1] = '0' + value % 10;
    return text;
}

// The launcher never sorts: a new score goes to the first place from the
// top that it equals or beats, so one lower than the score at `place` goes
// above it when a lower score stands higher up.
void AddOrderFinding(const launcher::HighScoreTable& table, std::size_t place,
                     std::vector<Finding>& findings) {
    const std::int32_t score = launcher::RecordScoreValue(table[place - 1]);
    if (score <= 1) return;
    const std::int16_t rank = launcher::RankScore(SixDigits(score - 1), table);
    if (rank >= static_cast<std::int16_t>(place)) return;
    Finding order = About(FindingKind::OutOfOrder, place);
    order.score = score;
    order.lowerPlace = static_cast<std::size_t>(rank);
    order.lowerFree = launcher::IsBlankRecord(table[rank - 1]);
    order.lowerScore = launcher::RecordScoreValue(table[rank - 1]);
    std::int32_t lowest = score - 1;
    for (std::size_t above = 1; above < place; ++above)
        lowest = std::min(lowest, launcher::RecordScoreValue(table[above - 1]));
    // A score of 0 never enters the list.
    order.lowestAbove = std::max(lowest, std::int32_t{1});
    findings.push_back(order);
}

}  // namespace

std::vector<Finding> CheckBestList(const BestListFile& file) {
    std::vector<Finding> findings;
    const launcher::HighScoreTable table = LauncherTable(file);
    const std::size_t count = file.records.size();
    for (std::size_t number = 1; number <= count; ++number) {
        if (number == launcher::kHighScorePlaces + 1) {
            Finding beyond = About(FindingKind::BeyondTenthPlace, number);
            beyond.lastRecord = count;
            findings.push_back(beyond);
        }
        const ScoreRecord& record = file.records[number - 1];
        if (launcher::IsBlankRecord(record)) continue;
        AddRecordDamage(number, record, findings);
        if (number <= table.size()) AddOrderFinding(table, number, findings);
    }
    if (file.trailingBytes > 0) {
        Finding piece = About(FindingKind::ShortPiece, count + 1);
        piece.count = file.trailingBytes;
        findings.push_back(piece);
    }
    return findings;
}

}  // namespace bestlist
