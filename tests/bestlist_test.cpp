/*
 * Checks the best-list tool at two levels. The free tests decode CP437 bytes or run the parse,
 * check, summarise and word chain on bytes in memory. The fixture tests write a list to a
 * temporary directory, run the whole command on it and compare exit code, standard output and
 * standard error. Lists are built from 40-byte records laid out by a few helpers, so the offsets
 * in the expected messages follow from that layout. The expected texts are exact, so rewording a
 * message in the tool means changing it here as well.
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
#include "tools/bestlist/finding_words.h"
#include "tools/bestlist/record_check.h"

namespace {

namespace fs = std::filesystem;

// Lays out one 40-byte record: name at offsets 0 to 17, date at 19, time at 28, score at 34, with
// blanks at 18, 27 and 33. Date, time and score are not padded, so a caller must pass exactly 8, 5
// and 6 bytes or the record and those after it shift.
std::string Record(std::string name, std::string_view date, std::string_view time,
                   std::string_view score) {
    // Pads a short name with blanks, and would cut a longer one at 18 bytes. The length counts
    // CP437 bytes, so an umlaut takes one place here although it takes two in the UTF-8 output.
    name.resize(18, ' ');
    return name + ' ' + std::string(date) + ' ' + std::string(time) + ' ' + std::string(score);
}

// A free place is 40 blanks (20h). A record of 40 zero bytes looks the same when shown but counts
// as damaged, not as free.
const std::string kFree(40, ' ');

// Records as the launcher saves them: ten places, free ones blank.
std::string SavedList(std::vector<std::string> records) {
    // Fills up to 400 bytes, and would also drop records after the tenth. Tests that need a longer
    // or shorter list use Records or append bytes themselves.
    records.resize(10, kFree);
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

// Splits at line feeds and drops them; a final line feed adds no empty line. A carriage return
// stays at the end of its line, which matters for the CSV output.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Takes bytes through the same steps as a check but without a file or the closing verdict line, so
// an empty result means that nothing was found.
std::vector<std::string> FindingLines(const std::string& bytes,
                                      bestlist::Language language = bestlist::Language::English) {
    std::vector<std::string> lines;
    const auto findings = bestlist::CheckBestList(bestlist::ParseBestList(bytes));
    for (const auto& finding : bestlist::SummariseFindings(findings)) {
        lines.push_back(bestlist::FindingLine(finding, language));
    }
    return lines;
}

// Joins the records as they are, without filling up to ten places, so a test controls the exact
// number of records.
std::string Records(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& record : records) bytes += record;
    return bytes;
}

// Uses a date and time that pass the check, so that findings can come from the score or the rank
// alone.
std::string Scored(std::string_view name, std::string_view score) {
    return Record(std::string(name), "01.01.94", "00:00", score);
}

// "J\x94rg" is Jörg, "\x8E" is Ä, "\x81" is ü.
const std::string kJoerg = Record("J\x94rg", "24.12.93", "18:05", "004711");
// The literal is split after \x81 because a hex escape takes in every hex digit that follows:
// "\x81ber" would read b and e as part of the number.
const std::string kAerger = Record(
    "\x8Erger \x81"
    "ber",
    "01.01.94", "00:00", "000815");

// Gives each test a directory of its own, removed afterwards with all it holds, so tests running
// side by side do not meet in the same file.
class BestListTool : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "bestlist-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable buffer, and dir_ can be set
        // only after the call. A failure here ends SetUp, and the test body is not run.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Every call in a test writes the same path and replaces the earlier content. Run a command on
    // one list before writing the next.
    std::string Write(const std::string& bytes) {
        const std::string path = (dir_ / "FRUXOLIN.HIG").string();
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the path is returned. Binary mode keeps bytes such as 0Ah and 0Dh unchanged.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // What a caller of the command sees. The tests expect code 0 for success, 1 when show or check
    // finds problems in the list, and 2 for bad usage or a file that cannot be used.
    struct Outcome {
        int code;
        std::string out;
        std::string err;
    };
    // Calls the command in this process; args start with the command word, not a program name.
    // They are views, so the strings behind them must last until Run returns. A path from Write
    // inside the call does, since temporaries live to the end of the full expression.
    static Outcome Run(std::vector<std::string_view> args) {
        std::ostringstream out, err;
        const int code = bestlist::RunBestList(args, out, err);
        return {code, out.str(), err.str()};
    }

    fs::path dir_;
};

TEST(Cp437Decoding, GivesThePcGlyphs) {
    const std::pair<char, std::string_view> cases[] = {
        {'\x00', " "},      {'A', "A"},         {'\x01', "\u263A"}, {'\x1B', "\u2190"},
        {'\x7F', "\u2302"}, {'\x84', "\u00E4"}, {'\x94', "\u00F6"}, {'\x81', "\u00FC"},
        {'\x8E', "\u00C4"}, {'\x99', "\u00D6"}, {'\x9A', "\u00DC"}, {'\xE1', "\u00DF"},
        {'\xC9', "\u2554"}, {'\xFF', "\u00A0"},
    };
    for (const auto& [byte, utf8] : cases) {
        // Pointer and length make a view of one byte, so 00h is passed as a character and not
        // taken for an end of string. The mask prints a negative char as its byte: where char is
        // signed, 94h is -108, and the message shows 94.
        EXPECT_EQ(bestlist::DecodeCp437({&byte, 1}), utf8) << std::hex << int(byte & 0xFF);
    }
}

// A damaged record must not be able to drive a terminal, and no two bytes
// may look alike except 00h and the blank, which the PC font draws alike.
TEST(Cp437Decoding, EveryByteBecomesOneDistinctPrintableCharacter) {
    std::set<std::string> seen;
    // Starts at 1 because 00h decodes to the same blank as 20h and would fail the test for
    // distinct characters.
    for (int value = 1; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        const std::string text = bestlist::DecodeCp437({&byte, 1});
        for (char c : text) {
            const auto unit = static_cast<unsigned char>(c);
            // Looks at single UTF-8 units: those of a multi-byte character are 80h or higher and
            // pass, while a raw control byte or 7Fh fails.
            EXPECT_TRUE(unit >= 0x20 && unit != 0x7F) << "byte " << value;
        }
        const auto lead = static_cast<unsigned char>(text[0]);
        // The lead byte tells how long a UTF-8 character is, so a matching size proves that there
        // is exactly one. For example, ö is C3h B6h, two bytes, and the smiley of 01h is E2h 98h
        // BAh, three.
        const std::size_t expectedLength = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        EXPECT_EQ(text.size(), expectedLength) << "byte " << value;
        // insert reports false in second when the text is already in the set, that is, when two
        // bytes decode alike.
        EXPECT_TRUE(seen.insert(text).second) << "byte " << value;
    }
}

TEST_F(BestListTool, ShowsTheTenPlacesOfASavedList) {
    const Outcome shown = Run({"show", Write(SavedList({kJoerg, kAerger}))});
    EXPECT_EQ(shown.code, 0);
    // A list without findings leaves standard error empty: show does not repeat the "no damage
    // found" line that check prints.
    EXPECT_EQ(shown.err, "");
    EXPECT_EQ(shown.out,
              "Bestenliste FRUXOLIN\n"
              " 1. J\u00F6rg               24.12.93 18:05 004711\n"
              " 2. \u00C4rger \u00FCber         01.01.94 00:00 000815\n"
              " 3. (frei)\n 4. (frei)\n 5. (frei)\n 6. (frei)\n 7. (frei)\n 8. (frei)\n 9. (frei)\n"
              "10. (frei)\n");
}

TEST_F(BestListTool, ShowTakesOnlyTheFirstTenWholeRecords) {
    // 130 bytes: three records and a stray piece.
    const Outcome shortFile = Run({"show", Write(kJoerg + kJoerg + kAerger + "STRAYBYTES")});
    EXPECT_EQ(shortFile.code, 0);
    const std::vector<std::string> lines = Lines(shortFile.out);
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[3], " 3. \u00C4rger \u00FCber         01.01.94 00:00 000815");
    // Place 4 follows the third record, where the 10 stray bytes are too few for a record and
    // leave the place free. Numbers below 10 get a leading blank to keep the columns in line.
    for (std::size_t place = 4; place <= 9; ++place)
        EXPECT_EQ(lines[place], " " + std::to_string(place) + ". (frei)");
    EXPECT_EQ(lines[10], "10. (frei)");

    std::vector<std::string> fifteen(15, kJoerg);
    // Index 9 is the tenth place, the last one shown. Its 10 points stay below nine records of
    // 4711.
    fifteen[9] = Record("ZEHNTER", "01.01.94", "00:00", "000010");
    // The eleventh record has the highest score of all, so it would appear if show sorted the list
    // or ranked beyond the tenth record.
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
    // 1Bh followed by [2J is the sequence that clears a terminal's screen. Shown as an arrow and
    // plain text it does nothing. The score literal is split so that the 7 after \x7F is not read
    // as another hex digit.
    const std::string damaged = Record("A\x01\x1B[2J\x07", "24.12.93", "18:05",
                                       "00\x7F"
                                       "711");
    const Outcome shown = Run({"show", Write(SavedList({damaged}))});
    EXPECT_EQ(Lines(shown.out)[1],
              " 1. A\u263A\u2190[2J\u2022            24.12.93 18:05 00\u2302711");
}

TEST_F(BestListTool, ExportsJson) {
    const std::string quoted = Record("Ende \"\\\" \x84", "02.03.95", "23:59", "12ab  ");
    const Outcome exported = Run({"export", "--json", Write(SavedList({quoted, kFree, kJoerg}))});
    // Export succeeds although the score "12ab  " is no valid one: judging the list is left to
    // check and show.
    EXPECT_EQ(exported.code, 0);
    const std::vector<std::string> lines = Lines(exported.out);
    // Ten objects, one to a line, between the line with the opening bracket and the one with the
    // closing bracket.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(lines[1],
              R"(  {"place": 1, "free": false, "name": "Ende \"\\\" )"
              "\u00E4"
              R"(", "date": "02.03.95", "time": "23:59", "score": "12ab  ", "score_value": 12, )"
              R"("record": "Ende \"\\\" )"
              "\u00E4"
              R"(         02.03.95 23:59 12ab  "},)");
    // A free place still has all keys: the name is trimmed to nothing, date, time and score stay
    // blank at full width, and the value is 0.
    EXPECT_EQ(lines[2],
              R"(  {"place": 2, "free": true, "name": "", "date": "        ", "time": "     ", )"
              R"("score": "      ", "score_value": 0, "record": ")" +
                  kFree + "\"},");
    EXPECT_EQ(lines[3],
              "  {\"place\": 3, \"free\": false, \"name\": \"J\u00F6rg\", \"date\": "
              "\"24.12.93\", \"time\": \"18:05\", \"score\": \"004711\", \"score_value\": 4711, "
              "\"record\": \"J\u00F6rg               24.12.93 18:05 004711\"},");
    // The tenth object ends without a comma, since JSON allows none after the last element.
    EXPECT_EQ(lines[10].back(), '}');
    EXPECT_EQ(lines[11], "]");
}

TEST_F(BestListTool, ExportsCsvWithRfc4180QuotingUnderTheNamesOfTheJson) {
    const std::string comma = Record("M\x81ller, Max", "02.03.95", "23:59", "000042");
    const std::string quote = Record("Der \"Boss\"", "03.03.95", "00:01", "000007");
    const Outcome exported = Run({"export", "--csv", Write(SavedList({comma, quote, kJoerg}))});
    EXPECT_EQ(exported.code, 0);
    // Fields with a comma or a quote are put in quotes, and quotes inside are doubled. The record
    // column repeats the name, so it needs quoting in the same rows. Rows end in CR LF, as RFC
    // 4180 asks.
    const std::string head =
        "place,free,name,date,time,score,score_value,record\r\n"
        "1,false,\"M\u00FCller, Max\",02.03.95,23:59,000042,42,"
        "\"M\u00FCller, Max        02.03.95 23:59 000042\"\r\n"
        "2,false,\"Der \"\"Boss\"\"\",03.03.95,00:01,000007,7,"
        "\"Der \"\"Boss\"\"         03.03.95 00:01 000007\"\r\n"
        "3,false,J\u00F6rg,24.12.93,18:05,004711,4711,J\u00F6rg               24.12.93 18:05 "
        "004711\r\n"
        "4,true,,        ,     ,      ,0," +
        kFree + "\r\n";
    EXPECT_EQ(exported.out.substr(0, head.size()), head);
    // The header and ten places. The carriage returns do not change the count, as Lines splits at
    // the line feed.
    EXPECT_EQ(Lines(exported.out).size(), 11u);
    EXPECT_TRUE(exported.out.ends_with("10,true,,        ,     ,      ,0," + kFree + "\r\n"));

    // One naming: the JSON's keys, in their order, are the CSV's header.
    const std::string object = Lines(Run({"export", "--json", Write(SavedList({}))}).out)[1];
    std::istringstream header(Lines(exported.out)[0]);
    std::size_t at = 0;
    for (std::string name; std::getline(header, name, ',');) {
        // The last column name still carries the carriage return of the row end, which would keep
        // it from matching its key.
        if (name.ends_with('\r')) name.pop_back();
        // Each search starts where the last key was found, so a key out of order is not found. The
        // closing quote in the pattern keeps score from matching score_value.
        at = object.find('"' + name + "\": ", at);
        EXPECT_NE(at, std::string::npos) << name;
    }
}

TEST_F(BestListTool, CheckPassesASavedListWithFreePlaces) {
    // 29.02.96 is valid because 1996 was a leap year, and 23:59 is the last minute of a day. A
    // blank name is no damage, nor are the free places after it.
    const std::string path = Write(SavedList({kJoerg, Record("", "29.02.96", "23:59", "000001")}));
    const Outcome checked = Run({"check", path});
    EXPECT_EQ(checked.code, 0);
    EXPECT_EQ(checked.out, path + ": 10 records, no damage found\n");
}

// A 40-byte record to put in second place, and the lines expected for it, in the order in which
// they are reported.
struct DamageCase {
    std::string record;
    std::vector<std::string> findings;
};

TEST(BestListCheck, ReportsEachDamageOfARecord) {
    const std::string good = kJoerg;
    // Overwrites as many bytes as it is given, so the record stays 40 bytes long and the other
    // fields stay in place. The good record is copied each time, and the cases do not affect each
    // other.
    auto with = [&](std::size_t offset, std::string_view bytes) {
        return std::string(good).replace(offset, bytes.size(), bytes);
    };
    // One misplaced field can cause two findings: the date written at offset 18 puts its 2 (32h)
    // where a blank belongs, and the date field then reads "4.12.933", its last 3 left over from
    // the good record. Control bytes are grouped in runs of one value, so 07h 07h 01h 07h from
    // offset 3 gives three groups. Ranking skips leading blanks and stops at the first byte that
    // is no digit: "  4711" counts as 4711, "12a456" as 12.
    const DamageCase cases[] = {
        {with(34, "12a456"),
         {R"(record 2: score "12a456" is not six decimal digits; TESSMORA ranks it as 12 points)"}},
        {with(34, "  4711"),
         {R"(record 2: score "  4711" is not six decimal digits; TESSMORA ranks it as 4711 points)"}},
        {with(34, " 1    "),
         {R"(record 2: score " 1    " is not six decimal digits; TESSMORA ranks it as 1 point)"}},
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
          "record 2: score \"00471\u2302\" is not six decimal digits; TESSMORA ranks it as 471 "
          "points"}},
        {with(3, "\x07\x07\x01\x07"),
         {"record 2: control bytes: 07h at offsets 3 to 4, 01h at offset 5, 07h at offset 6"}},
        {std::string(40, '\0'),
         {"record 2: control bytes: 00h at offsets 0 to 39",
          "record 2: no blank at offset 18 (holds 00h)",
          "record 2: no blank at offset 27 (holds 00h)",
          "record 2: no blank at offset 33 (holds 00h)",
          R"(record 2: date "        " is not a valid dd.mm.yy date)",
          R"(record 2: time "     " is not a valid hh:mm time)",
          R"(record 2: score "      " is not six decimal digits; TESSMORA ranks it as 0 points)"}},
    };
    for (const DamageCase& damage : cases) {
        // The good record comes first so that the damaged one is record 2. No case ranks above its
        // 4711 points, so a finding about the order of the list never joins the expected ones.
        EXPECT_EQ(FindingLines(kJoerg + damage.record), damage.findings) << damage.record;
    }
}

// What TESSMORA never reads is no damage: the check names it and passes.
TEST_F(BestListTool, CheckNotesWhatTessmoraNeverReads) {
    std::vector<std::string> fifteen(15, kJoerg);
    // Index 11 is record 12, beyond the ten that are ranked. Its bad score is still named, but
    // without the points it would rank as, and it does not make the check fail.
    fifteen[11].replace(34, 6, "99999x");
    // Where the short piece lies decides its wording: after three records it fills part of place
    // 4, which the next save overwrites, while after ten full places it stays as it is. It is not
    // counted as a record, but a blank record beyond the tenth is.
    const struct {
        std::string bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {kJoerg + kJoerg + kAerger + "STRAYBYTES",
         {"record 4: only 10 bytes, too short for a record: TESSMORA reads nothing there, and its "
          "next save writes place 4 over it",
          ": 3 records, no damage found; TESSMORA never reads what the lines above name"}},
        {SavedList({kJoerg}) + "x",
         {"record 11: only 1 byte, too short for a record: never read by TESSMORA and left "
          "unchanged",
          ": 10 records, no damage found; TESSMORA never reads what the lines above name"}},
        {SavedList({}) + kFree,
         {"record 11: beyond the tenth place: never read by TESSMORA and left unchanged",
          ": 11 records, no damage found; TESSMORA never reads what the lines above name"}},
        {Records(fifteen),
         {"records 11 to 15: beyond the tenth place: never read by TESSMORA and left unchanged",
          R"(record 12: score "99999x" is not six decimal digits)",
          ": 15 records, no damage found; TESSMORA never reads what the lines above name"}},
        {kAerger, {": 1 record, no damage found"}},
    };
    for (const auto& [bytes, lines] : cases) {
        const std::string path = Write(bytes);
        const Outcome checked = Run({"check", path});
        EXPECT_EQ(checked.code, 0) << checked.out;
        std::vector<std::string> expected = lines;
        // The last line starts with the path, known only once the file is written, so the table
        // holds just the part from the colon on.
        expected.back() = path + expected.back();
        EXPECT_EQ(Lines(checked.out), expected);
    }
}

TEST(BestListCheck, FindsAScoreBelowALowerOneAsTessmoraRanksIt) {
    // The range runs from the lowest score above the record to one point below its own. With 300,
    // 100 and 500, the third record is compared with place 1 (300), but the range starts at the
    // 100 of place 2 and ends at 499. A free place counts as lower than a score of 1, and then the
    // range starts at 1. Bounds that meet are given as one number: 1 above 2 leaves just 1.
    const struct {
        std::vector<std::string> list;
        std::vector<std::string> lines;
    } cases[] = {
        {{Scored("Anna", "000100"), Scored("Bert", "000500")},
         {"record 2: 500 points, more than place 1 above it (100): TESSMORA never sorts the list, "
          "so a new score of 100 to 499 would go above it"}},
        {{Scored("Anna", "000300"), Scored("Bert", "000100"), Scored("Cora", "000500")},
         {"record 3: 500 points, more than place 1 above it (300): TESSMORA never sorts the list, "
          "so a new score of 100 to 499 would go above it"}},
        {{kFree, Scored("Bert", "001234")},
         {"record 2: 1234 points, more than place 1 above it (free): TESSMORA never sorts the "
          "list, so a new score of 1 to 1233 would go above it"}},
        {{Scored("Anna", "000001"), Scored("Bert", "000002")},
         {"record 2: 2 points, more than place 1 above it (1): TESSMORA never sorts the list, so "
          "a new score of 1 would go above it"}},
        // Equal scores and free places at the end are the order TESSMORA keeps.
        {{Scored("Anna", "000500"), Scored("Bert", "000500"), Scored("Cora", "000000")}, {}},
        {{Scored("Anna", "000001"), Scored("Bert", "000001"), kFree}, {}},
        // Beyond the tenth place nothing is ranked.
        {{kJoerg, kJoerg, kJoerg, kJoerg, kJoerg, kJoerg, kJoerg, kJoerg, kJoerg, kJoerg,
          Scored("Elf", "999999")},
         {"record 11: beyond the tenth place: never read by TESSMORA and left unchanged"}},
    };
    for (const auto& [list, lines] : cases) {
        EXPECT_EQ(FindingLines(Records(list)), lines) << ::testing::PrintToString(list);
    }
}

// A file of garbage gives a page to read, not a line for every finding.
TEST(BestListCheck, SummarisesFindingsRepeatedOverManyRecords) {
    std::vector<std::string> records;
    for (int n = 1; n <= 1000; ++n) {
        std::string score = std::to_string(n);
        // Filling up with x gives every record a score of its own that is not six digits, such as
        // "12xxxx", so that no two score findings have the same words and can share a line.
        score.resize(6, 'x');
        records.push_back(Scored("Garbage", score));
    }
    // rank is empty for records beyond the tenth, where the finding does not say how the score is
    // ranked.
    const auto scoreLine = [](int n, std::string_view score, std::string_view rank) {
        return "record " + std::to_string(n) + ": score \"" + std::string(score) +
               "\" is not six decimal digits" + std::string(rank);
    };
    // Findings of one kind that differ in wording are written out for three records, and the rest
    // are counted in a closing line. The first ten records and those beyond are counted apart: bad
    // scores leave 10 - 3 = 7 and 990 - 3 = 987. Record 1 has nothing above it, so nine are out of
    // order and 9 - 3 = 6 remain.
    EXPECT_EQ(FindingLines(Records(records)),
              (std::vector<std::string>{
                  scoreLine(1, "1xxxxx", "; TESSMORA ranks it as 1 point"),
                  scoreLine(2, "2xxxxx", "; TESSMORA ranks it as 2 points"),
                  "record 2: 2 points, more than place 1 above it (1): TESSMORA never sorts the "
                  "list, so a new score of 1 would go above it",
                  scoreLine(3, "3xxxxx", "; TESSMORA ranks it as 3 points"),
                  "record 3: 3 points, more than place 1 above it (1): TESSMORA never sorts the "
                  "list, so a new score of 1 to 2 would go above it",
                  "record 4: 4 points, more than place 1 above it (1): TESSMORA never sorts the "
                  "list, so a new score of 1 to 3 would go above it",
                  "records 11 to 1000: beyond the tenth place: never read by TESSMORA and left "
                  "unchanged",
                  scoreLine(11, "11xxxx", ""),
                  scoreLine(12, "12xxxx", ""),
                  scoreLine(13, "13xxxx", ""),
                  "records 4 to 10: 7 more records with a score that is not six digits",
                  "records 5 to 10: 6 more records out of order",
                  "records 14 to 1000: 987 more records with a score that is not six digits",
              }));

    // The same damage over a run of records is one line.
    EXPECT_EQ(FindingLines(std::string(12 * 40, '\x07')),
              (std::vector<std::string>{
                  "records 1 to 10: control bytes: 07h at offsets 0 to 39",
                  "records 1 to 10: no blank at offset 18 (holds 07h)",
                  "records 1 to 10: no blank at offset 27 (holds 07h)",
                  "records 1 to 10: no blank at offset 33 (holds 07h)",
                  "records 1 to 10: date \"\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\" "
                  "is not a valid dd.mm.yy date",
                  "records 1 to 10: time \"\u2022\u2022\u2022\u2022\u2022\" is not a valid hh:mm "
                  "time",
                  "records 1 to 10: score \"\u2022\u2022\u2022\u2022\u2022\u2022\" is not six "
                  "decimal digits; TESSMORA ranks it as 0 points",
                  "records 11 to 12: beyond the tenth place: never read by TESSMORA and left "
                  "unchanged",
                  "records 11 to 12: control bytes: 07h at offsets 0 to 39",
                  "records 11 to 12: no blank at offset 18 (holds 07h)",
                  "records 11 to 12: no blank at offset 27 (holds 07h)",
                  "records 11 to 12: no blank at offset 33 (holds 07h)",
                  "records 11 to 12: date \"\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022\" "
                  "is not a valid dd.mm.yy date",
                  "records 11 to 12: time \"\u2022\u2022\u2022\u2022\u2022\" is not a valid hh:mm "
                  "time",
                  "records 11 to 12: score \"\u2022\u2022\u2022\u2022\u2022\u2022\" is not six "
                  "decimal digits",
              }));
}

// The page checks a list with the same code and says it in German.
TEST(BestListCheck, WordsEachKindOfFindingInGerman) {
    std::string damaged = kJoerg;
    // Each replacement has the length of what it replaces, so the record stays 40 bytes and each
    // field shows its own damage. The 07h bytes overwrite the g and the blank after it.
    damaged.replace(3, 2, "\x07\x07").replace(18, 1, "x").replace(19, 8, "31.04.93");
    damaged.replace(28, 5, "24:00").replace(34, 6, "12a456");
    std::vector<std::string> beyond(12, kAerger);
    // Nine records of 815 points follow this one of 100 within the first ten. Their findings have
    // the same words and become one line for records 2 to 10, which brings in the German plural.
    beyond[0] = Scored("Anna", "000100");
    // Cora's range starts at 12, not at 4711, because the damaged record above her ranks as 12
    // points. The four bytes of "Rest" would be place 4, so the wording is the one for a place the
    // next save overwrites.
    EXPECT_EQ(FindingLines(kJoerg + damaged + Scored("Cora", "009999") + "Rest",
                           bestlist::Language::German),
              (std::vector<std::string>{
                  "Datensatz 2: Steuerzeichen: 07h an den Stellen 3 bis 4",
                  "Datensatz 2: kein Leerzeichen an Stelle 18 (dort steht 78h)",
                  "Datensatz 2: Datum \u201E31.04.93\u201C ist kein g\u00FCltiges Datum TT.MM.JJ",
                  "Datensatz 2: Uhrzeit \u201E24:00\u201C ist keine g\u00FCltige Uhrzeit hh:mm",
                  "Datensatz 2: Punktzahl \u201E12a456\u201C hat nicht sechs Ziffern; TESSMORA "
                  "wertet sie als 12 Punkte",
                  "Datensatz 3: 9999 Punkte, mehr als Platz 1 dar\u00FCber (4711); TESSMORA "
                  "sortiert die Liste nie, und eine neue Punktzahl von 12 bis 9998 k\u00E4me "
                  "dar\u00FCber",
                  "Datensatz 4: nur 4 Bytes, zu kurz f\u00FCr einen Datensatz; TESSMORA liest dort "
                  "nichts, und beim n\u00E4chsten Speichern schreibt es Platz 4 dar\u00FCber",
              }));
    EXPECT_EQ(FindingLines(Records(beyond) + "x", bestlist::Language::German),
              (std::vector<std::string>{
                  "Datens\u00E4tze 2 bis 10: 815 Punkte, mehr als Platz 1 dar\u00FCber (100); "
                  "TESSMORA sortiert die Liste nie, und eine neue Punktzahl von 100 bis 814 "
                  "k\u00E4me dar\u00FCber",
                  "Datens\u00E4tze 11 bis 12: hinter dem zehnten Platz; TESSMORA liest das nie "
                  "und l\u00E4sst es unver\u00E4ndert",
                  "Datensatz 13: nur 1 Byte, zu kurz f\u00FCr einen Datensatz; TESSMORA liest das "
                  "nie und l\u00E4sst es unver\u00E4ndert",
              }));
}

TEST_F(BestListTool, LeavesTheFileAsItWas) {
    // Two bytes follow the ten places, so writing back whole records alone would already change
    // the content.
    const std::string bytes = SavedList({kJoerg}) + "ab";
    const std::string path = Write(bytes);
    // Taken after Write and before the first command, so that even rewriting the same bytes could
    // show up as a later time.
    const fs::file_time_type written = fs::last_write_time(path);
    for (std::string_view command : {"show", "check"}) Run({command, path});
    Run({"export", "--json", path});
    Run({"export", "--csv", path});
    std::ifstream file(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), bytes);
    EXPECT_EQ(fs::last_write_time(path), written);
}

TEST_F(BestListTool, FailsOnAFileItCannotRead) {
    const std::string missing = (dir_ / "NOPE.HIG").string();
    const Outcome notThere = Run({"show", missing});
    EXPECT_EQ(notThere.code, 2);
    EXPECT_EQ(notThere.out, "");
    EXPECT_EQ(notThere.err,
              "bestlist: cannot open \"" + missing + "\": No such file or directory\n");

    // On Linux a directory can be opened for reading, and only the read itself fails. This reaches
    // the "cannot read" message, where the missing file above stops at "cannot open".
    const Outcome directory = Run({"check", dir_.string()});
    EXPECT_EQ(directory.code, 2);
    EXPECT_EQ(directory.out, "");
    EXPECT_EQ(directory.err, "bestlist: cannot read \"" + dir_.string() + "\": Is a directory\n");
}

// A best list is 400 bytes: a file far longer is no list, and is not read
// to its end, which a device may never have.
TEST_F(BestListTool, RefusesAFileFarLongerThanAList) {
    // Exactly 65536 bytes is still accepted. The blanks make 1638 free records and a piece of 16
    // bytes, which is noted but is no damage, so the code is 0.
    const std::string longest = Write(std::string(64 * 1024, ' '));
    EXPECT_EQ(Run({"check", longest}).code, 0);
    // Replaces the file just checked, as both have the same path. The check of the longest allowed
    // file must therefore come first.
    const std::string tooLong = Write(std::string(64 * 1024 + 1, ' '));
    // /dev/zero never reports an end, so a command that read the whole input before measuring it
    // would not return.
    for (const std::string& path : {tooLong, std::string("/dev/zero")}) {
        // args is a copy for each command, so the path can be added as its last argument.
        for (std::vector<std::string_view> args :
             {std::vector<std::string_view>{"show"}, {"check"}, {"export", "--csv"}}) {
            args.push_back(path);
            const Outcome refused = Run(args);
            EXPECT_EQ(refused.code, 2) << args[0];
            EXPECT_EQ(refused.out, "");
            EXPECT_EQ(refused.err, "bestlist: \"" + path +
                                       "\" is no best list: it holds more than 65536 bytes\n");
        }
    }
}

// show gives the list as TESSMORA would show it, and says on the side
// what check says: what TESSMORA makes of the file.
TEST_F(BestListTool, ShowSaysWhatTessmoraMakesOfAFileItDidNotSave) {
    // Sixteen bytes hold no record, so all places are free and the code is 0. The 400 zero bytes
    // are ten records that are not free: they show as 40 blanks each and give code 1. Each has
    // seven findings, so the last line counts 70 problems although the summary above it needs only
    // seven lines.
    const struct {
        std::string bytes;
        std::string row;  // every place's line, after its number
        int code;
        std::vector<std::string> said;
    } cases[] = {
        {"no list at all\r\n",
         "(frei)",
         0,
         {"record 1: only 16 bytes, too short for a record: TESSMORA reads nothing there, and its "
          "next save writes place 1 over it",
          ": 0 records, no damage found; TESSMORA never reads what the lines above name"}},
        {std::string(400, '\0'),
         std::string(40, ' '),
         1,
         {"records 1 to 10: control bytes: 00h at offsets 0 to 39",
          "records 1 to 10: no blank at offset 18 (holds 00h)",
          "records 1 to 10: no blank at offset 27 (holds 00h)",
          "records 1 to 10: no blank at offset 33 (holds 00h)",
          R"(records 1 to 10: date "        " is not a valid dd.mm.yy date)",
          R"(records 1 to 10: time "     " is not a valid hh:mm time)",
          R"(records 1 to 10: score "      " is not six decimal digits; TESSMORA ranks it as 0 )"
          "points",
          ": 70 problems found; TESSMORA shows and ranks the first ten records as they stand"}},
    };
    for (const auto& [bytes, row, code, said] : cases) {
        const std::string path = Write(bytes);
        const Outcome shown = Run({"show", path});
        EXPECT_EQ(shown.code, code);
        const std::vector<std::string> lines = Lines(shown.out);
        ASSERT_EQ(lines.size(), 11u);
        // The number, point and blanks take four characters for every place, " 1. " as well as
        // "10. ", so the rest can be compared with one text.
        for (std::size_t place = 1; place <= 10; ++place)
            EXPECT_EQ(lines[place].substr(4), row) << place;
        std::vector<std::string> expected = said;
        expected.back() = path + expected.back();
        // The findings go to standard error, so the list on standard output stays the same whether
        // or not something was found.
        EXPECT_EQ(Lines(shown.err), expected);
    }

    // Both records are valid in themselves; the order alone makes show and check return 1.
    const std::string outOfOrder = Write(SavedList({Scored("Anna", "000100"), kJoerg}));
    const Outcome shown = Run({"show", outOfOrder});
    EXPECT_EQ(shown.code, 1);
    EXPECT_EQ(Lines(shown.err),
              (std::vector<std::string>{
                  "record 2: 4711 points, more than place 1 above it (100): TESSMORA never sorts "
                  "the list, so a new score of 100 to 4710 would go above it",
                  outOfOrder + ": 1 problem found; TESSMORA shows and ranks the first ten records "
                               "as they stand"}));
    EXPECT_EQ(Run({"check", outOfOrder}).code, 1);
}

TEST_F(BestListTool, RejectsBadUsageWithAHint) {
    // An existing, valid list, so that each failure below comes from the arguments and not from
    // the file.
    const std::string file = Write(SavedList({}));
    // In turn: no command, no file, an unknown command, two files, an option check does not take,
    // no format, an unknown format, and two formats.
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
        // A single line: the hint points to the help text instead of printing it.
        EXPECT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
    }
}

TEST_F(BestListTool, PrintsHelp) {
    for (std::string_view flag : {"--help", "-h"}) {
        // Help that was asked for goes to standard output with code 0, unlike the hint after bad
        // usage.
        const Outcome help = Run({flag});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.out.starts_with("usage: bestlist show FILE\n")) << help.out;
        EXPECT_EQ(help.err, "");
    }
    // Export without a format and a file is bad usage otherwise, so the help flag must be honoured
    // before the arguments are checked for completeness.
    EXPECT_EQ(Run({"export", "--help"}).code, 0);
}

}  // namespace
