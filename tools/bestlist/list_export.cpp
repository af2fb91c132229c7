#include "tools/bestlist/list_export.h"

#include <string>
#include <string_view>
#include <vector>

#include "tools/bestlist/cp437_text.h"

namespace bestlist {

namespace {

// One field of a place, under the one name JSON and CSV give it.
struct Field {
    std::string_view name;
    std::string text;
    bool isText;  // else a number or a truth value, unquoted in JSON
};

// The name field is padded with blanks to its width; the padding is no
// part of the name.
std::string_view WithoutPadding(std::string_view name) {
    const std::size_t end = name.find_last_not_of(' ');
    return name.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::vector<Field> PlaceFields(const PlaceTable& table, std::size_t index) {
    const launcher::ScoreRecord& record = table[index];
    auto decoded = [&](launcher::RecordField field) {
        return DecodeCp437(launcher::FieldText(record, field));
    };
    return {
        {"place", std::to_string(index + 1), false},
        {"free", launcher::IsBlankRecord(record) ? "true" : "false", false},
        {"name", DecodeCp437(WithoutPadding(launcher::FieldText(record, launcher::kNameField))),
         true},
        {"date", decoded(launcher::kDateField), true},
        {"time", decoded(launcher::kTimeField), true},
        {"score", decoded(launcher::kScoreField), true},
        {"score_value", std::to_string(launcher::RecordScoreValue(record)), false},
        {"record", DecodeCp437({record.data(), record.size()}), true},
    };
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
std::string JsonValue(const Field& field) {
    return field.isText ? Quoted(field.text, "\"\\", '\\') : field.text;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"") == std::string_view::npos) return std::string(text);
    return Quoted(text, "\"", '"');
}

}  // namespace

void WriteListJson(std::ostream& out, const PlaceTable& table) {
    out << "[\n";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::vector<Field> fields = PlaceFields(table, i);
        out << "  {";
        for (const Field& field : fields) {
            out << (&field == &fields.front() ? "" : ", ") << '"' << field.name
                << "\": " << JsonValue(field);
        }
        out << "}" << (i + 1 < table.size() ? "," : "") << "\n";
    }
    out << "]\n";
}

void WriteListCsv(std::ostream& out, const PlaceTable& table) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::vector<Field> fields = PlaceFields(table, i);
        if (i == 0) {
            for (const Field& field : fields)
                out << (&field == &fields.front() ? "" : ",") << field.name;
            out << "\r\n";
        }
        for (const Field& field : fields)
            out << (&field == &fields.front() ? "" : ",") << CsvField(field.text);
        out << "\r\n";
    }
}

}  // namespace bestlist
