#include "tools/bestlist/record_check.h"

#include <array>
#include <string_view>
#include <utility>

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
    for (char c : score) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

std::string HexByte(char c) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    return {kDigits[byte >> 4], kDigits[byte & 0x0F], 'h'};
}

// A field that must hold a certain form, and what to say when it does not.
struct FieldRule {
    std::string_view name;
    RecordField field;
    bool (*holdsForm)(std::string_view text);
    std::string_view complaint;
};

constexpr FieldRule kFieldRules[] = {
    {"date", launcher::kDateField, IsValidDate, "is not a valid dd.mm.yy date"},
    {"time", launcher::kTimeField, IsValidTime, "is not a valid hh:mm time"},
    {"score", launcher::kScoreField, IsSixDigits, "is not six decimal digits"},
};

std::vector<std::string> RecordDamage(const ScoreRecord& record) {
    std::vector<std::string> damage;
    std::string controls;
    for (std::size_t offset = 0; offset < record.size(); ++offset) {
        if (!IsControlByte(record[offset])) continue;
        controls += (controls.empty() ? "control bytes: " : ", ") + HexByte(record[offset]) +
                    " at offset " + std::to_string(offset);
    }
    if (!controls.empty()) damage.push_back(controls);
    // Each of the first three fields is followed by one blank.
    for (RecordField field : {launcher::kNameField, launcher::kDateField, launcher::kTimeField}) {
        const std::size_t separator = field.offset + field.length;
        if (record[separator] == ' ') continue;
        damage.push_back("no blank at offset " + std::to_string(separator) + " (holds " +
                         HexByte(record[separator]) + ")");
    }
    for (const FieldRule& rule : kFieldRules) {
        const std::string_view text = FieldText(record, rule.field);
        if (rule.holdsForm(text)) continue;
        damage.push_back(std::string(rule.name) + " \"" + DecodeCp437(text) + "\" " +
                         std::string(rule.complaint));
    }
    return damage;
}

}  // namespace

std::vector<Finding> CheckBestList(const BestListFile& file) {
    std::vector<Finding> findings;
    const std::size_t count = file.records.size();
    for (std::size_t number = 1; number <= count; ++number) {
        if (number == launcher::kHighScorePlaces + 1) {
            findings.push_back({number, count, "beyond the tenth place, ignored by the launcher"});
        }
        const ScoreRecord& record = file.records[number - 1];
        if (launcher::IsBlankRecord(record)) continue;
        for (std::string& what : RecordDamage(record)) {
            findings.push_back({number, number, std::move(what)});
        }
    }
    if (file.trailingBytes > 0) {
        findings.push_back({count + 1, count + 1,
                            "only " + std::to_string(file.trailingBytes) +
                                " bytes, too short for a record (ignored)"});
    }
    return findings;
}

std::string FindingLine(const Finding& finding) {
    if (finding.firstRecord == finding.lastRecord) {
        return "record " + std::to_string(finding.firstRecord) + ": " + finding.what;
    }
    return "records " + std::to_string(finding.firstRecord) + " to " +
           std::to_string(finding.lastRecord) + ": " + finding.what;
}

}  // namespace bestlist
