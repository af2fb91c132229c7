/*
 * Checks how a score finds its place among ten records, how a record and its list line are
 * composed, how the list is read from and written to FRUXOLIN.HIG, and how it is drawn. Helpers
 * build 40-character records and reduce a table to one string of names, so a single comparison
 * covers all ten places. The ranking and composing tests work on plain values; the file and screen
 * tests run on the simulated machine `pc`, whose disk, clock, day and faults are set before the
 * launcher is called. Loading leaves the record file open and saving closes it, so a test that
 * saves loads first.
 */
#include "launcher/high_scores.h"

#include <string>
#include <vector>

#include "launcher/list_line.h"
#include "platform/console.h"
#include "tests/support/launcher_fixture.h"

namespace {

using launcher::HighScoreTable;
using launcher::ScoreRecord;
using launcher::ScoreText;

std::string Entry(std::string_view name, std::string_view score) {
    return ScoreEntry(name, "01.02.26 12:34", score);
}

// Lays the text over a blank record, so a shorter text keeps blanks behind it. The copy has no
// limit of its own: the text must not be longer than a record.
ScoreRecord Record(std::string_view text) {
    ScoreRecord record = launcher::BlankRecord();
    std::copy(text.begin(), text.end(), record.begin());
    return record;
}

// Takes the first six characters as they are, digits or not; a shorter text would be read past its
// end.
ScoreText Score(std::string_view six) {
    ScoreText score;
    std::copy_n(six.begin(), score.size(), score.begin());
    return score;
}

std::string Text(const ScoreRecord& record) {
    return std::string(record.begin(), record.end());
}

// Entries named by their place in the list before ranking: "e1" ... "e10".
HighScoreTable Table(const std::vector<std::string_view>& scores) {
    // At most ten scores fit, since the loop below writes one record for each without a check.
    // Places without a score stay blank, which is how a free place looks.
    HighScoreTable table;
    table.fill(launcher::BlankRecord());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        table[i] = Record(Entry("e" + std::to_string(i + 1), scores[i]));
    }
    return table;
}

std::string Names(const HighScoreTable& table) {
    std::string names;
    for (const ScoreRecord& record : table) {
        std::string name(launcher::FieldText(record, launcher::kNameField));
        // For an all-blank name the search gives npos, and npos + 1 wraps to 0, so the whole name
        // is erased and the place shows as "-".
        name.erase(name.find_last_not_of(' ') + 1);
        names += (name.empty() ? "-" : name) + " ";
    }
    return names;
}

// Ranks run from 1 to 10, and 11 means no place. A free place or a field without a number is worth
// 0, so 000001 takes it, while a score of 0 gets none although it equals a free place.
TEST(RankScoreTest, NewScoreTakesTheFirstPlaceItEqualsOrBeatsWhichIsOpenedForIt) {
    const std::vector<std::string_view> full = {"001000", "000900", "000800", "000700", "000600",
                                                "000500", "000400", "000300", "000200", "000100"};
    struct Case {
        const char* name;
        std::vector<std::string_view> list;
        std::string_view score;
        std::int16_t rank;
        // Opening a place copies the records from there on one place down and leaves the old
        // record standing in it. With rank 4, e4 therefore appears twice and e10 drops out; with
        // rank 10 there is nothing below to move, so the names stay as they were.
        std::string namesAfter;
    } const cases[] = {
        {"empty list", {}, "000001", 1, "- - - - - - - - - - "},
        {"a score of 0 never ranks", {}, "000000", 11, "- - - - - - - - - - "},
        {"six blanks are worth 0", {}, "      ", 11, "- - - - - - - - - - "},
        {"a negative score", {}, "-00005", 11, "- - - - - - - - - - "},
        {"equal to the fourth", full, "000700", 4, "e1 e2 e3 e4 e4 e5 e6 e7 e8 e9 "},
        {"equal to the tenth", full, "000100", 10, "e1 e2 e3 e4 e5 e6 e7 e8 e9 e10 "},
        {"below every entry", full, "000099", 11, "e1 e2 e3 e4 e5 e6 e7 e8 e9 e10 "},
        {"above every entry", full, "999999", 1, "e1 e1 e2 e3 e4 e5 e6 e7 e8 e9 "},
        {"first free place", {"000500", "000400"}, "000001", 3, "e1 e2 - - - - - - - - "},
        {"out of order: not below the first",
         {"000100", "000500"},
         "000300",
         1,
         "e1 e1 e2 - - - - - - - "},
        {"a score field without a number counts 0",
         {"xyz   "},
         "000001",
         1,
         "e1 e1 - - - - - - - - "},
    };
    for (const Case& c : cases) {
        HighScoreTable table = Table(c.list);
        // The search goes from the top and stops at the first entry that is not higher, without
        // sorting: 000300 against 000100, 000500 gets rank 1.
        const std::int16_t rank = launcher::RankScore(Score(c.score), table);
        EXPECT_EQ(rank, c.rank) << c.name;
        // The place taken is opened; a score that takes none moves nothing.
        if (rank != launcher::kNotRanked) launcher::OpenPlace(rank, table);
        EXPECT_EQ(Names(table), c.namesAfter) << c.name;
    }
}

// Leading blanks go first, then the rest is cut or filled to 18 characters; blanks inside the name
// stay. The 21 letters up to "u" keep only those up to "r".
TEST(ComposeScoreRecordTest, NameIsCutOrPaddedAfterItsLeadingBlanks) {
    // The date comes in as month, day, year: 03-07-2025 is stored as 07.03.25. The time loses its
    // seconds without rounding, so 09:05:59 becomes 09:05.
    const platform::DateChars date = {'0', '3', '-', '0', '7', '-', '2', '0', '2', '5'};
    const platform::TimeChars time = {'0', '9', ':', '0', '5', ':', '5', '9'};
    struct Case {
        std::string_view name;
        std::string_view stored;
    } const cases[] = {
        {"Anna", "Anna              "},
        {"   Bo ", "Bo                "},
        {"", "                  "},
        {"    ", "                  "},
        {"Abcdefghijklmnopqrstu", "Abcdefghijklmnopqr"},
        {"x\x94 y", "x\x94 y              "},
    };
    for (const Case& c : cases) {
        const ScoreRecord record =
            launcher::ComposeScoreRecord(c.name, Score("012345"), date, time);
        EXPECT_EQ(Text(record), std::string(c.stored) + " 07.03.25 09:05 012345") << c.name;
    }
}

// The number takes two cells, then come a point and a blank, so a line is 4 + 40 = 44 characters
// long and the records stand in one column.
TEST(ComposeListLineTest, PlaceNumbersAreRightAligned) {
    const ScoreRecord record = Record(Entry("Anna", "000042"));
    const auto first = launcher::ComposeListLine(1, record);
    const auto tenth = launcher::ComposeListLine(10, record);
    EXPECT_EQ(std::string(first.begin(), first.end()), " 1. " + Entry("Anna", "000042"));
    EXPECT_EQ(std::string(tenth.begin(), tenth.end()), "10. " + Entry("Anna", "000042"));
}

class HighScoreFileTest : public SimulatedPcTest {
protected:
    // The file is still open when this returns; only the table is handed back.
    HighScoreTable Load() {
        HighScoreTable table;
        launcher::LoadHighScores(table);
        return table;
    }

    // Runs until the failure report, whose key wait a scheduled key ends.
    void RunUntilFailure(const std::function<void()>& steps) {
        pc.TypeKeys(pc.clock + 10, " ");
        sim::RunToEnd(steps);
        // The snapshot shows that the steps ended in the failure report and did not simply run
        // through.
        EXPECT_NE(pc.FindSnapshot("failure"), nullptr);
    }
};

TEST_F(HighScoreFileTest, MissingFileIsCreatedAndGivesTenFreePlaces) {
    const HighScoreTable table = Load();
    // Saving relies on the file that loading opened, so it has to be open even when it was only
    // just created.
    EXPECT_TRUE(pc.RecordFileOpen());
    EXPECT_TRUE(pc.RecordFileExists());
    for (const ScoreRecord& record : table) EXPECT_TRUE(launcher::IsBlankRecord(record));
}

TEST_F(HighScoreFileTest, ShortFileIsFilledUpWithFreePlacesAndSavedAtFullLength) {
    const std::string three =
        Records({Entry("a", "000300"), Entry("b", "000200"), Entry("c", "000100")});
    // Three records and ten more bytes make 130 bytes. The ten are no whole record, so they count
    // as a free place and must be gone from the 400 bytes saved.
    pc.WriteRecordFile(three + "0123456789");
    const HighScoreTable table = Load();
    EXPECT_EQ(Names(table), "a b c - - - - - - - ");

    launcher::SaveHighScores(table);
    EXPECT_FALSE(pc.RecordFileOpen());
    EXPECT_TRUE(RecordFileIs(three + Records({"", "", "", "", "", "", ""})));
}

TEST_F(HighScoreFileTest, RecordsAfterTheTenthAreNeitherLoadedNorTouched) {
    std::string file;
    for (int n = 1; n <= 15; ++n) file += Records({Entry("p" + std::to_string(n), "000001")});
    pc.WriteRecordFile(file);

    HighScoreTable table = Load();
    EXPECT_EQ(Names(table), "p1 p2 p3 p4 p5 p6 p7 p8 p9 p10 ");
    table[0] = Record(Entry("new", "000500"));
    launcher::SaveHighScores(table);
    // From byte 40 on the file must be unchanged: places 2 to 10 are written back as loaded, and
    // records 11 to 15 are not written at all.
    EXPECT_TRUE(RecordFileIs(Records({Entry("new", "000500")}) + file.substr(40)));
}

TEST_F(HighScoreFileTest, FullDiskLeavesTheOldListWholeAndNoOtherFile) {
    const std::string old = Records({Entry("old", "000300")});
    pc.WriteRecordFile(old);
    // Ten records need 400 bytes. Neither a whole new list nor the 360 bytes missing from the
    // 40-byte file fits into 100.
    pc.faults.diskFreeBytes = 100;
    RunUntilFailure([] {
        HighScoreTable table;
        launcher::LoadHighScores(table);
        table[0] = Record(Entry("new", "000900"));
        launcher::SaveHighScores(table);
    });
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Disk full"));
    EXPECT_EQ(pc.ReadRecordFile(), old);
    EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
    // The free space is back at its first value, so no half-written data still takes up room.
    EXPECT_EQ(pc.faults.diskFreeBytes, 100u);
}

TEST_F(HighScoreFileTest, ReadOnlyFileIsLoadedAndEndsTheRunAtTheFirstWrite) {
    const std::string old = Records({Entry("old", "000300")});
    pc.WriteRecordFile(old);
    // The flag belongs to a file on the simulated disk, so the file has to be written first.
    pc.disk.at("FRUXOLIN.HIG").readOnly = true;
    RunUntilFailure([] {
        HighScoreTable table;
        launcher::LoadHighScores(table);
        EXPECT_EQ(Names(table), "old - - - - - - - - - ");
        launcher::SaveHighScores(table);
    });
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Access denied"));
    EXPECT_EQ(pc.ReadRecordFile(), old);
    EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
}

TEST_F(HighScoreFileTest, NewEntryIsStampedWithTodaysDateAndTime) {
    // 23:07:30 as hundredths of a second since midnight.
    pc.SetClock(((23 * 60 + 7) * 60 + 30) * 100);
    HighScoreTable table = Table({"000500", "000400"});
    // Storing overwrites the given place and moves nothing, which is why e2 is gone afterwards.
    // Whoever wants to keep the old entry must open the place first.
    launcher::StoreScoreRecord("Anna", Score("000450"), 2, table);

    EXPECT_EQ(Text(table[1]), "Anna               12.12.26 23:07 000450");
    EXPECT_EQ(Names(table), "e1 Anna - - - - - - - - ");
}

// The seconds round up, but never past midnight: an entry never gets the
// new day's 00:00 with the old day's date.
TEST_F(HighScoreFileTest, AnEntryAtMidnightGetsTheDateOfItsOwnDay) {
    struct Case {
        std::uint32_t clock;
        int day;
        const char* stamp;
    };
    constexpr std::uint32_t kDay = platform::kHundredthsPerDay;
    // Half a second is added before the minute is taken: 5'949 gives 59 seconds and stays at
    // 00:00, 5'950 gives 60 and becomes 00:01. From kDay - 50 on the same sum would reach 24:00,
    // so the time is held at 23:59 there.
    for (const Case& c :
         {Case{kDay - 6'000, 12, "12.12.26 23:59"}, Case{kDay - 51, 12, "12.12.26 23:59"},
          Case{kDay - 50, 12, "12.12.26 23:59"}, Case{kDay - 1, 12, "12.12.26 23:59"},
          Case{0, 13, "13.12.26 00:00"}, Case{5'949, 13, "13.12.26 00:00"},
          Case{5'950, 13, "13.12.26 00:01"}}) {
        SCOPED_TRACE(c.stamp);
        pc.day = c.day;
        pc.SetClock(c.clock);
        HighScoreTable table = Table({});
        launcher::StoreScoreRecord("Mitternacht", Score("000100"), 1, table);
        EXPECT_EQ(Text(table[0]), ScoreEntry("Mitternacht", c.stamp, "000100"));
    }
}

class ShowHighScoresTest : public SimulatedPcTest {
protected:
    // Leaves a name line in row 23 and colour 13 set, as after a name entry, so that a test can
    // see the line cleared and the colour put back.
    void Show(std::string_view score, std::int16_t rank) {
        platform::SetGraphicsMode();
        platform::SetColour(13);
        platform::Locate(23, 1);
        platform::PrintText("Name: Left over");
        launcher::ShowHighScores(Score(score), rank, table);
    }

    // Three entries and seven free places; a test may change the table before it calls Show.
    HighScoreTable table = Table({"000500", "000400", "000300"});
};

TEST_F(ShowHighScoresTest, RankedEntryIsTheOnlyYellowLine) {
    Show("000400", 2);
    const sim::Screen& screen = pc.screen;
    EXPECT_EQ(screen.line(23), "");
    EXPECT_EQ(screen.text(5, 30, 20), "Bestenliste FRUXOLIN");
    EXPECT_EQ(screen.colour(5, 30), 11);
    for (int place = 1; place <= 10; ++place) {
        // Place 1 stands in row 7 and place 10 in row 16.
        const int row = 6 + place;
        const std::string number = place < 10 ? " " + std::to_string(place) : "10";
        const std::string record = place <= 3 ? Text(table[place - 1]) : std::string(40, ' ');
        EXPECT_EQ(screen.text(row, 18, 44), number + ". " + record) << "place " << place;
        EXPECT_EQ(screen.text(row, 20, 1), ".") << "place " << place;
        EXPECT_EQ(screen.colour(row, 18), place == 2 ? 14 : 13) << "place " << place;
        // A line starts in column 18 and is 44 characters long, so column 61 is its last cell: the
        // colour must hold from end to end.
        EXPECT_EQ(screen.colour(row, 61), place == 2 ? 14 : 13) << "place " << place;
    }
    // Row 18 is kept for the message to a player without a place, and must stay empty here.
    EXPECT_EQ(screen.line(18), "");
    EXPECT_EQ(screen.line(25),
              std::string(10, ' ') +
                  "TESSMORA V1.0 - Startprogramm und Bestenliste f\x81r FRUXOLIN");  // ü
    EXPECT_EQ(screen.text(25, 11, 13), "TESSMORA V1.0");
    EXPECT_EQ(screen.colour(25, 11), 7);
    // Yellow and the grey of the bottom line are used in between, so the colour has to be set back
    // at the end.
    EXPECT_EQ(pc.currentColour, 13);
    EXPECT_EQ(pc.offScreenWrites, 0);
}

TEST_F(ShowHighScoresTest, UnrankedScoreIsReportedBelowAnAllMagentaList) {
    // Rank 11 matches no line, so none turns yellow and the score is reported in row 18 instead.
    Show("000000", 11);
    EXPECT_EQ(pc.screen.text(18, 22, 34), "Sie haben 000000 Punkte erreicht !");
    EXPECT_EQ(pc.screen.colour(18, 22), 14);
    for (int row = 7; row <= 16; ++row) EXPECT_EQ(pc.screen.colour(row, 18), 13) << row;
}

TEST_F(ShowHighScoresTest, ControlBytesOfARecordAreShownAsGlyphsInTheirCells) {
    // The length 8 is given because the bytes end in a NUL, which would otherwise end the text
    // early. The score below is split into several literals so that a hex escape does not swallow
    // the digits after it.
    const std::string damaged = std::string("\x01\x07\x08\x09\x0A\x0D\x1A\x00", 8) + "Zed";
    table[2] = Record(Entry(damaged,
                            "\x1B\x0D"
                            "00"
                            "\x0A"
                            "9"));
    Show("000100", 11);
    EXPECT_EQ(pc.screen.text(9, 18, 44), " 3. " + Text(table[2]));
    // A carriage return or line feed that was obeyed would push text out of row 9; the free place
    // below must be untouched.
    EXPECT_EQ(pc.screen.text(10, 18, 44), " 4. " + std::string(40, ' '));
    EXPECT_EQ(pc.offScreenWrites, 0);
}

}  // namespace
