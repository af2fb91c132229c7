/*
 * Runs the best-list tool inside the test process, on small files built byte by byte, and compares
 * exit code, output and error text with the exact expected strings. Record and SavedList build the
 * file contents, Write puts them into a directory of the test's own, and Run passes a command line
 * to the tool and collects what it prints. The decoding tests and the damage table skip the
 * command line and call the library functions directly. Exit codes follow one scheme: 0 for
 * success, 1 for damage found by check, 2 for bad usage or an unreadable file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/bestlist/best_list_file.h"
#include "tools/bestlist/bestlist_run.h"
#include "tools/bestlist/cp437_text.h"
#include "tools/bestlist/record_check.h"

namespace {

namespace fs = std::filesystem;

// Builds one 40-byte record: name at offset 0 (18 bytes), date at 19 (8), time at 28 (5), score at
// 34 (6), with blanks at 18, 27 and 33. The name is given in code page 437, one byte per
// character. Just the name is fitted to its width; a date, time or score of another length would
// shift everything behind it.
std::string Record(std::string name, std::string_view date, std::string_view time,
                   std::string_view score) {
    // Pads a short name with blanks and cuts a longer one to 18 bytes.
    name.resize(18, ' ');
    return name + ' ' + std::string(date) + ' ' + std::string(time) + ' ' + std::string(score);
}

// Parentheses matter here: braces would make a two-character string out of 40 and the blank.
const std::string kFree(40, ' ');

// Records as the launcher saves them: ten places, free ones blank.
std::string SavedList(std::vector<std::string> records) {
    // Brings the list to exactly 400 bytes: missing places are filled with blank records, and an
    // eleventh record would be dropped. Tests that need a longer or uneven file join records
    // themselves or append to this result.
    records.resize(10, kFree);
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

// The newline at the end of the text does not produce an extra empty line, so the count equals the
// number of lines printed. A carriage return stays at the end of its line, which matters for the
// CSV output.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Parses and checks the bytes without a file, so the result holds the findings alone, in the order
// they are reported, without the closing summary line of the check command.
std::vector<std::string> FindingLines(const std::string& bytes) {
    std::vector<std::string> lines;
    for (const auto& finding : bestlist::CheckBestList(bestlist::ParseBestList(bytes))) {
        lines.push_back(bestlist::FindingLine(finding));
    }
    return lines;
}

// "J\x94rg" is Jörg, "\x8E" is Ä, "\x81" is ü.
const std::string kJoerg = Record("J\x94rg", "24.12.93", "18:05", "004711");
// The name is split after \x81 because a hex escape takes in every hex digit that follows: the b
// and e of "ber" would become part of it.
const std::string kAerger = Record(
    "\x8Erger \x81"
    "ber",
    "01.01.94", "00:00", "000815");

// Gives each test a fresh directory, so tests running side by side do not meet in the same file,
// and removes it with its contents afterwards.
class BestListTool : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and the string holds
        // the real directory name after the call.
        std::string pattern = (fs::temp_directory_path() / "bestlist-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every call writes the same file name, so a second call in one test replaces the first file.
    // Binary mode keeps the bytes unchanged.
    std::string Write(const std::string& bytes) {
        const std::string path = (dir_ / "FRUXOLIN.HIG").string();
        // The unnamed stream is closed at the end of this statement, so the bytes have been handed
        // to the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    struct Outcome {
        int code;
        std::string out;
        std::string err;
    };
    // The arguments are views that own no text. A path passed straight from Write stays valid
    // because the temporary string lives until the full call expression ends; the Outcome owns its
    // strings and can be kept.
    static Outcome Run(std::vector<std::string_view> args) {
        std::ostringstream out, err;
        const int code = bestlist::RunBestList(args, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path dir_;
};

TEST(Cp437Decoding, GivesThePcGlyphs) {
    // The bytes are passed with an explicit length of one, since 00h would end a C string at once.
    // FFh becomes a no-break space, which keeps it distinct from the blank at 20h.
    const std::pair<char, std::string_view> cases[] = {
        {'\x00', " "},      {'A', "A"},         {'\x01', "\u263A"}, {'\x1B', "\u2190"},
        {'\x7F', "\u2302"}, {'\x84', "\u00E4"}, {'\x94', "\u00F6"}, {'\x81', "\u00FC"},
        {'\x8E', "\u00C4"}, {'\x99', "\u00D6"}, {'\x9A', "\u00DC"}, {'\xE1', "\u00DF"},
        {'\xC9', "\u2554"}, {'\xFF', "\u00A0"},
    };
    for (const auto& [byte, utf8] : cases) {
        // The mask undoes sign extension where char is signed: E1h would otherwise be printed as
        // ffffffe1.
        EXPECT_EQ(bestlist::DecodeCp437({&byte, 1}), utf8) << std::hex << int(byte & 0xFF);
    }
}

// A damaged record must not be able to drive a terminal, and no two bytes
// may look alike except 00h and the blank, which the PC font draws alike.
TEST(Cp437Decoding, EveryByteBecomesOneDistinctPrintableCharacter) {
    std::set<std::string> seen;
    for (int value = 1; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const std::string text = bestlist::DecodeCp437({&byte, 1});
        for (char c : text) {
            const auto unit = static_cast<unsigned char>(c);
            EXPECT_TRUE(unit >= 0x20 && unit != 0x7F) << "byte " << value;
        }
        const auto lead = static_cast<unsigned char>(text[0]);
        // The first UTF-8 byte gives the length: below 80h one byte, below E0h two, otherwise
        // three. A result of two characters for one input byte therefore fails here.
        const std::size_t expectedLength = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        EXPECT_EQ(text.size(), expectedLength) << "byte " << value;
        // insert reports false for text already seen, so two bytes with the same glyph fail at the
        // second one.
        EXPECT_TRUE(seen.insert(text).second) << "byte " << value;
    }
}

TEST_F(BestListTool, ShowsTheTenPlacesOfASavedList) {
    const Outcome shown = Run({"show", Write(SavedList({kJoerg, kFree, kAerger}))});
    EXPECT_EQ(shown.code, 0);
    EXPECT_EQ(shown.err, "");
    // Columns line up by characters, not UTF-8 bytes: the four letters of the first name are
    // followed by 14 blanks of padding and the separating blank, although the name takes five
    // bytes in UTF-8.
    EXPECT_EQ(shown.out,
              "Bestenliste FRUXOLIN\n"
              " 1. J\u00F6rg               24.12.93 18:05 004711\n"
              " 2. (frei)\n"
              " 3. \u00C4rger \u00FCber         01.01.94 00:00 000815\n"
              " 4. (frei)\n 5. (frei)\n 6. (frei)\n 7. (frei)\n 8. (frei)\n 9. (frei)\n"
              "10. (frei)\n");
}

TEST_F(BestListTool, ShowTakesOnlyTheFirstTenWholeRecords) {
    // 130 bytes: three records and a stray piece.
    const Outcome shortFile = Run({"show", Write(kJoerg + kJoerg + kAerger + "STRAYBYTES")});
    EXPECT_EQ(shortFile.code, 0);
    const std::vector<std::string> lines = Lines(shortFile.out);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], " 3. \u00C4rger \u00FCber         01.01.94 00:00 000815");
    for (std::size_t place = 4; place <= 9; ++place)
        EXPECT_EQ(lines[place], " " + std::to_string(place) + ". (frei)");
    EXPECT_EQ(lines[10], "10. (frei)");

    std::vector<std::string> fifteen(15, kJoerg);
    fifteen[9] = Record("ZEHNTER", "01.01.94", "00:00", "000010");
    // The eleventh record has the highest score of all, so a tool that sorted before cutting at
    // ten would show it. Places follow the order in the file.
    fifteen[10] = Record("ELFTER", "01.01.94", "00:00", "999999");
    std::string bytes;
    for (const std::string& record : fifteen) bytes += record;
    const Outcome longFile = Run({"show", Write(bytes)});
    const std::vector<std::string> longLines = Lines(longFile.out);
    ASSERT_EQ(longLines.size(), 11u);
    EXPECT_EQ(longLines[10], "10. ZEHNTER            01.01.94 00:00 000010");
    EXPECT_EQ(longFile.out.find("ELFTER"), std::string::npos);
}

TEST_F(BestListTool, ShowsControlBytesAsGlyphs) {
    // 1Bh followed by [2J is the terminal sequence that clears the screen; it must come out as an
    // arrow and plain text. The score literal is split so that the digits 711 do not join the \x7F
    // escape.
    const std::string damaged = Record("A\x01\x1B[2J\x07", "24.12.93", "18:05",
                                       "00\x7F"
                                       "711");
    const Outcome shown = Run({"show", Write(SavedList({damaged}))});
    EXPECT_EQ(Lines(shown.out)[1],
              " 1. A\u263A\u2190[2J\u2022            24.12.93 18:05 00\u2302711");
}

TEST_F(BestListTool, ExportsJson) {
    // The name holds quotes and a backslash, which JSON must escape. The score text is exported as
    // stored, while scoreValue takes the leading digits: "12ab  " gives 12, and a blank score
    // gives 0.
    const std::string quoted = Record("Ende \"\\\" \x84", "02.03.95", "23:59", "12ab  ");
    const Outcome exported = Run({"export", "--json", Write(SavedList({quoted, kFree, kJoerg}))});
    EXPECT_EQ(exported.code, 0);
    const std::vector<std::string> lines = Lines(exported.out);
    // Ten places between two brackets make twelve lines.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(
        lines[1],
        R"(  {"place": 1, "free": false, "name": "Ende \"\\\" )"
        "\u00E4"
        R"(        ", "date": "02.03.95", "time": "23:59", "score": "12ab  ", "scoreValue": 12},)");
    EXPECT_EQ(lines[2],
              R"(  {"place": 2, "free": true, "name": "                  ", "date": "        ", )"
              R"("time": "     ", "score": "      ", "scoreValue": 0},)");
    EXPECT_EQ(lines[3],
              "  {\"place\": 3, \"free\": false, \"name\": \"J\u00F6rg              \", \"date\": "
              "\"24.12.93\", \"time\": \"18:05\", \"score\": \"004711\", \"scoreValue\": 4711},");
    // The last entry must end without a comma, or the array would not be valid JSON.
    EXPECT_EQ(lines[10].back(), '}');
    EXPECT_EQ(lines[11], "]");
}

TEST_F(BestListTool, ExportsCsvWithRfc4180Quoting) {
    const std::string comma = Record("M\x81ller, Max", "02.03.95", "23:59", "000042");
    const std::string quote = Record("Der \"Boss\"", "03.03.95", "00:01", "000007");
    const Outcome exported = Run({"export", "--csv", Write(SavedList({comma, quote, kJoerg}))});
    EXPECT_EQ(exported.code, 0);
    // Fields with a comma or a quote are enclosed in quotes, and a quote inside is doubled; an
    // umlaut alone needs none. Padding blanks are kept in every field, and free places are
    // exported too.
    const std::string head =
        "place,free,name,date,time,score,score_value\r\n"
        "1,false,\"M\u00FCller, Max       \",02.03.95,23:59,000042,42\r\n"
        "2,false,\"Der \"\"Boss\"\"        \",03.03.95,00:01,000007,7\r\n"
        "3,false,J\u00F6rg              ,24.12.93,18:05,004711,4711\r\n"
        "4,true,                  ,        ,     ,      ,0\r\n";
    EXPECT_EQ(exported.out.substr(0, head.size()), head);
    EXPECT_EQ(Lines(exported.out).size(), 11u);
    EXPECT_TRUE(exported.out.ends_with("10,true,                  ,        ,     ,      ,0\r\n"));
}

TEST_F(BestListTool, CheckPassesASavedListWithFreePlaces) {
    // A blank name with a date, time and score is an accepted entry, not damage. 29.02.96 is valid
    // because 1996 is a leap year; the damage table has the same day in 93 as its counterpart.
    const std::string path = Write(SavedList({kJoerg, Record("", "29.02.96", "23:59", "000001")}));
    const Outcome checked = Run({"check", path});
    EXPECT_EQ(checked.code, 0);
    EXPECT_EQ(checked.out, path + ": 10 records, no damage found\n");
}

// One damaged record and the complete list of findings it must give, in order.
struct DamageCase {
    std::string record;
    std::vector<std::string> findings;
};

TEST(BestListCheck, ReportsEachDamageOfARecord) {
    const std::string good = kJoerg;
    // Overwrites bytes in a copy of the good record without changing its length, so the fields
    // behind the damage keep their offsets.
    auto with = [&](std::size_t offset, std::string_view bytes) {
        return std::string(good).replace(offset, bytes.size(), bytes);
    };
    // Text for a record of 40 zero bytes: each offset from 0 to 39 is named, with a comma before
    // all but the first.
    std::string allNuls;
    for (int offset = 0; offset < 40; ++offset) {
        allNuls += (offset ? ", 00h at offset " : "00h at offset ") + std::to_string(offset);
    }
    // One change can cause several findings. Writing the date at 18 instead of 19 puts '2' (32h)
    // where the blank belongs, and the date field then reads "4.12.933", its last 3 left over from
    // the old date. Zero bytes are shown as blanks in quoted fields, but do not count as a free
    // place.
    const DamageCase cases[] = {
        {with(34, "12a456"), {R"(record 2: score "12a456" is not six decimal digits)"}},
        {with(34, "  4711"), {R"(record 2: score "  4711" is not six decimal digits)"}},
        {with(19, "31.04.93"), {R"(record 2: date "31.04.93" is not a valid dd.mm.yy date)"}},
        {with(19, "29.02.93"), {R"(record 2: date "29.02.93" is not a valid dd.mm.yy date)"}},
        {with(19, "00.01.93"), {R"(record 2: date "00.01.93" is not a valid dd.mm.yy date)"}},
        {with(19, "12.13.93"), {R"(record 2: date "12.13.93" is not a valid dd.mm.yy date)"}},
        {with(19, "1.12.93 "), {R"(record 2: date "1.12.93 " is not a valid dd.mm.yy date)"}},
        {with(18, "24.12.93"),
         {"record 2: no blank at offset 18 (holds 32h)",
          R"(record 2: date "4.12.933" is not a valid dd.mm.yy date)"}},
        {with(19, "24-12-93"), {R"(record 2: date "24-12-93" is not a valid dd.mm.yy date)"}},
        {with(28, "24:00"), {R"(record 2: time "24:00" is not a valid hh:mm time)"}},
        {with(28, "12:60"), {R"(record 2: time "12:60" is not a valid hh:mm time)"}},
        {with(28, "1805 "), {R"(record 2: time "1805 " is not a valid hh:mm time)"}},
        {with(18, "x"), {"record 2: no blank at offset 18 (holds 78h)"}},
        {with(33, "0"), {"record 2: no blank at offset 33 (holds 30h)"}},
        {with(3, "\x07"), {"record 2: control bytes: 07h at offset 3"}},
        {with(0, "\x1B").replace(39, 1, "\x7F"),
         {"record 2: control bytes: 1Bh at offset 0, 7Fh at offset 39",
          "record 2: score \"00471\u2302\" is not six decimal digits"}},
        {std::string(40, '\0'),
         {"record 2: control bytes: " + allNuls, "record 2: no blank at offset 18 (holds 00h)",
          "record 2: no blank at offset 27 (holds 00h)",
          "record 2: no blank at offset 33 (holds 00h)",
          R"(record 2: date "        " is not a valid dd.mm.yy date)",
          R"(record 2: time "     " is not a valid hh:mm time)",
          R"(record 2: score "      " is not six decimal digits)"}},
    };
    for (const DamageCase& damage : cases) {
        // The free record in front makes the damaged one record 2 and must add no finding of its
        // own. Comparing whole lists also catches surplus findings.
        EXPECT_EQ(FindingLines(kFree + damage.record), damage.findings) << damage.record;
    }
}

TEST_F(BestListTool, CheckReportsAPieceShorterThanARecord) {
    const std::string path = Write(kJoerg + kJoerg + kAerger + "STRAYBYTES");
    const Outcome checked = Run({"check", path});
    EXPECT_EQ(checked.code, 1);
    EXPECT_EQ(checked.out, "record 4: only 10 bytes, too short for a record (ignored)\n" + path +
                               ": 1 problem found\n");
}

TEST_F(BestListTool, CheckReportsRecordsBeyondTheTenth) {
    std::vector<std::string> records(15, kJoerg);
    // Index 11 is record 12: records past the tenth place are reported as a range and still
    // checked for damage one by one.
    records[11].replace(34, 6, "99999x");
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    const Outcome checked = Run({"check", Write(bytes)});
    EXPECT_EQ(checked.code, 1);
    const std::vector<std::string> lines = Lines(checked.out);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "records 11 to 15: beyond the tenth place, ignored by the launcher");
    EXPECT_EQ(lines[1], R"(record 12: score "99999x" is not six decimal digits)");

    // A single surplus record is reported even when it is blank, and with the singular wording
    // instead of a range.
    const Outcome eleven = Run({"check", Write(SavedList({}) + kFree)});
    EXPECT_EQ(Lines(eleven.out)[0], "record 11: beyond the tenth place, ignored by the launcher");
}

TEST_F(BestListTool, LeavesTheFileAsItWas) {
    // The two stray bytes behind the 400 would be lost if the tool tidied the file on its way
    // through.
    const std::string bytes = SavedList({kJoerg}) + "ab";
    const std::string path = Write(bytes);
    const fs::file_time_type written = fs::last_write_time(path);
    for (std::string_view command : {"show", "check"}) Run({command, path});
    Run({"export", "--json", path});
    Run({"export", "--csv", path});
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), bytes);
    // Rewriting the file with the same bytes would pass the content check, so the time of the last
    // write is compared as well.
    EXPECT_EQ(fs::last_write_time(path), written);
}

TEST_F(BestListTool, FailsOnAFileItCannotRead) {
    const std::string missing = (dir_ / "NOPE.HIG").string();
    const Outcome notThere = Run({"show", missing});
    EXPECT_EQ(notThere.code, 2);
    EXPECT_EQ(notThere.out, "");
    EXPECT_EQ(notThere.err,
              "bestlist: cannot open \"" + missing + "\": No such file or directory\n");

    // A directory fails at reading, not at opening, and so gets a different message from a missing
    // file.
    const Outcome directory = Run({"check", dir_.string()});
    EXPECT_EQ(directory.code, 2);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "bestlist: cannot read \"" + dir_.string() + "\": Is a directory\n");
}

TEST_F(BestListTool, RejectsBadUsageWithAHint) {
    const std::string file = Write(SavedList({}));
    // Each line breaks one rule: no command, no file, an unknown command, too many files, an
    // option check does not take, and export with no format, an unknown one or two. The views
    // refer to the string above, which must outlive the table.
    const std::vector<std::vector<std::string_view>> usages = {
        {},
        {"show"},
        {"list", file},
        {"show", file, file},
        {"check", "--json", file},
        {"export", file},
        {"export", "--xml", file},
        {"export", "--json", "--csv", file},
    };
    for (const auto& args : usages) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.code, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(outcome.out, "");
        EXPECT_TRUE(outcome.err.starts_with("bestlist: ")) << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with(" (try bestlist --help)\n")) << outcome.err;
        // The error must be one line with the hint at its end, not the whole help text.
        EXPECT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    }
}

TEST_F(BestListTool, PrintsHelp) {
    for (std::string_view flag : {"--help", "-h"}) {
        const Outcome help = Run({flag});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.starts_with("usage: bestlist show FILE\n")) << help.out;
        EXPECT_EQ(help.err, "");
    }
    // Help is given even after a command that lacks its format and file, which would otherwise be
    // bad usage.
    EXPECT_EQ(Run({"export", "--help"}).code, 0);
}

}  // namespace
