#include "tools/bestlist/list_export.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "tools/bestlist/cp437_text.h"

namespace bestlist {

namespace {

struct PlaceFields {
    std::size_t place;
    bool free;
    std::string name;
    std::string date;
    std::string time;
    std::string score;
    std::int32_t scoreValue;
};

PlaceFields DecodePlace(const PlaceTable& table, std::size_t index) {
    const launcher::ScoreRecord& record = table[index];
    return {index + 1,
            launcher::IsBlankRecord(record),
            DecodeCp437(launcher::FieldText(record, launcher::kNameField)),
            DecodeCp437(launcher::FieldText(record, launcher::kDateField)),
            DecodeCp437(launcher::FieldText(record, launcher::kTimeField)),
            DecodeCp437(launcher::FieldText(record, launcher::kScoreField)),
            launcher::RecordScoreValue(record)};
}

// Puts text in double quotes, with `escape` before each of `special`.
std::string Quoted(std::string_view text, std::string_view special, char escape) {
    std::string quoted = "\"";
    for (char c : text) {
        if (special.find(c) != std::string_view::npos) quoted += escape;
        quoted += c;
    }
    return quoted + '"';
}

// Decoded text holds no control characters, so quote and backslash are the
// only characters that need an escape.
std::string JsonString(std::string_view text) {
    return Quoted(text, "\"\\", '\\');
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
    return Quoted(text, "\"", '"');
}

const char* BoolText(bool value) {
    return value ? "true" : "false";
}

}  // namespace

void WriteListJson(std::ostream& out, const PlaceTable& table) {
    out << "[\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PlaceFields p = DecodePlace(table, i);
        out << "  {\"place\": " << p.place << ", \"free\": " << BoolText(p.free)
            << ", \"name\": " << JsonString(p.name) << ", \"date\": " << JsonString(p.date)
            << ", \"time\": " << JsonString(p.time) << ", \"score\": " << JsonString(p.score)
            << ", \"scoreValue\": " << p.scoreValue << "}" << (i + 1 < table.size() ? "," : "")
            << "\n";
    }
    out << "]\n";
}

void WriteListCsv(std::ostream& out, const PlaceTable& table) {
    out << "place,free,name,date,time,score,score_value\r\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PlaceFields p = DecodePlace(table, i);
        out << p.place << ',' << BoolText(p.free) << ',' << CsvField(p.name) << ','
            << CsvField(p.date) << ',' << CsvField(p.time) << ',' << CsvField(p.score) << ','
            << p.scoreValue << "\r\n";
    }
}

}  // namespace bestlist
