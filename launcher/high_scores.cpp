#include "launcher/high_scores.h"

#include <algorithm>

#include "launcher/blanks.h"
#include "launcher/list_line.h"
#include "launcher/screen_colours.h"
#include "launcher/text_positions.h"
#include "launcher/version.h"
#include "platform/console.h"
#include "saving/record_file.h"

namespace launcher {

namespace {

constexpr int kBlankedRow = 23;
constexpr std::size_t kBlankedLength = kLastPrintedColumn - kFirstColumn + 1;
constexpr int kHeadingRow = 5;
constexpr int kHeadingColumn = 30;
constexpr int kListRow = 6;  // place i stands at row kListRow + i
constexpr int kListColumn = 18;
constexpr int kNotRankedRow = 18;
constexpr int kNotRankedColumn = 22;
constexpr int kTitleRow = 25;
constexpr int kTitleColumn = 11;

constexpr int kListColour = colour::kLightMagenta;
constexpr int kHeadingColour = colour::kLightCyan;
constexpr int kHighlightColour = colour::kYellow;
constexpr int kTitleColour = colour::kLightGrey;

constexpr std::string_view TitleLine =
    "TESSMORA V" TESSMORA_VERSION " - Startprogramm und Bestenliste f\x81r FRUXOLIN";  // ü

static_assert(kTitleColumn + TitleLine.size() - 1 <= kLastPrintedColumn,
              "the title line must not wrap");

void CopyInto(ScoreRecord& record, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), record.begin() + offset);
}

}  // namespace

void LoadHighScores(HighScoreTable& table) {
    saving::OpenRecordFile(kHighScoreFileName, kScoreRecordLength);
    const std::uint32_t count = saving::RecordFileLength() / kScoreRecordLength;
    for (std::size_t n = 1; n <= table.size(); ++n) {
        ScoreRecord& entry = table[n - 1];
        if (n <= count) {
            saving::ReadRecord(static_cast<std::uint16_t>(n), entry);
        } else {
            entry = BlankRecord();
        }
    }
}

void OpenPlace(std::int16_t scoreRank, HighScoreTable& table) {
    std::copy_backward(table.begin() + (scoreRank - 1), table.end() - 1, table.end());
}

ScoreRecord ComposeScoreRecord(std::string_view nameText, const ScoreText& scoreText,
                               const platform::DateChars& date, const platform::TimeChars& time) {
    ScoreRecord record = BlankRecord();
    // Leading blanks are dropped; what stays is cut to the field.
    std::size_t first = 0;
    while (first < nameText.size() && nameText[first] == ' ') ++first;
    const std::size_t length = std::min<std::size_t>(nameText.size() - first, kNameField.length);
    CopyInto(record, kNameField.offset, {nameText.data() + first, length});
    // The clock gives mm-dd-yyyy; the list shows dd.mm.yy.
    const std::array<char, 8> shortDate = {date[3], date[4], '.',     date[0],
                                           date[1], '.',     date[8], date[9]};
    CopyInto(record, kDateField.offset, {shortDate.data(), shortDate.size()});
    CopyInto(record, kTimeField.offset, {time.data(), kTimeField.length});
    CopyInto(record, kScoreField.offset, {scoreText.data(), scoreText.size()});
    return record;
}

void StoreScoreRecord(std::string_view nameText, const ScoreText& scoreText, std::int16_t scoreRank,
                      HighScoreTable& table) {
    const platform::DateAndTime now = platform::DateAndTimeText();
    table[scoreRank - 1] = ComposeScoreRecord(nameText, scoreText, now.dateText, now.timeText);
}

void ShowHighScores(const ScoreText& scoreText, std::int16_t scoreRank,
                    const HighScoreTable& table) {
    // The name line of the entry panel may still stand here.
    platform::Locate(kBlankedRow, kFirstColumn);
    platform::PrintText(Blanks(kBlankedLength));

    platform::SetColour(kHeadingColour);
    platform::Locate(kHeadingRow, kHeadingColumn);
    platform::PrintLine("Bestenliste FRUXOLIN");

    for (int place = 1; place <= static_cast<int>(table.size()); ++place) {
        platform::SetColour(place == scoreRank ? kHighlightColour : kListColour);
        platform::Locate(kListRow + place, kListColumn);
        const ListLine line = ComposeListLine(place, table[place - 1]);
        platform::PrintLine({line.data(), line.size()});
    }

    if (scoreRank == kNotRanked) {
        platform::SetColour(kHighlightColour);
        platform::Locate(kNotRankedRow, kNotRankedColumn);
        platform::PrintText("Sie haben ");
        platform::PrintText({scoreText.data(), scoreText.size()});
        platform::PrintLine(" Punkte erreicht !");
    }

    platform::SetColour(kTitleColour);
    platform::Locate(kTitleRow, kTitleColumn);
    platform::PrintText(TitleLine);
    platform::SetColour(kListColour);
}

void SaveHighScores(const HighScoreTable& table) {
    // The last place goes first. Saved through a copy, the order does not
    // matter; but where the list is written in place (its directory takes no
    // copy), the file then has its full length before any record already in
    // it is overwritten, so a full disk is met while the old records are
    // still whole. Records after the tenth stay untouched.
    const auto last = static_cast<std::uint16_t>(table.size());
    saving::WriteRecord(last, table[last - 1]);
    for (std::uint16_t n = 1; n < last; ++n) saving::WriteRecord(n, table[n - 1]);
    saving::CloseRecordFile();
}

}  // namespace launcher
