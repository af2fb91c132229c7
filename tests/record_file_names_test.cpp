#include "saving/record_file_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const saving::FileName& name) {
    return name.data();
}

TEST(RecordFileNamesTest, CopyAndOldFileStandInTheSameDirectoryUnderNamesOfTheirOwn) {
    struct Case {
        std::string_view name, copy, old;
    };
    constexpr Case kCases[] = {
        {"fruxolin.hig", "fruxolin.hi$", "fruxolin.hi~"},
        {"C:\\GAMES.V2\\FRUXOLIN.HIG", "C:\\GAMES.V2\\FRUXOLIN.HI$", "C:\\GAMES.V2\\FRUXOLIN.HI~"},
        {"A:REPORT.TX", "A:REPORT.TX$", "A:REPORT.TX~"},
        {"REPORT.T", "REPORT.T$", "REPORT.T~"},
        {"REPORT.", "REPORT.$", "REPORT.~"},
        {"REPORT", "REPORT.$", "REPORT.~"},
        {"GAMES.V2\\REPORT", "GAMES.V2\\REPORT.$", "GAMES.V2\\REPORT.~"},
        // DOS keeps three characters of an extension: the fourth changes
        // nothing, and the mark takes the place of the third.
        {"REPORT.TEXT", "REPORT.TE$", "REPORT.TE~"},
        // A name that ends in a mark already gets the other one.
        {"LIST.$$$", "LIST.$$!", "LIST.$$~"},
        {"LIST.OL~", "LIST.OL$", "LIST.OL#"},
    };
    for (const Case& c : kCases) {
        const saving::RecordFileNames names = saving::NamesOfRecordFile(c.name);
        EXPECT_EQ(Text(names.list), c.name);
        EXPECT_EQ(Text(names.copy), c.copy) << c.name;
        EXPECT_EQ(Text(names.old), c.old) << c.name;
    }
}

TEST(RecordFileNamesTest, ATooLongNameIsCutAndStaysTerminated) {
    const std::string longName(200, 'X');
    const saving::RecordFileNames names = saving::NamesOfRecordFile(longName);
    EXPECT_EQ(Text(names.list), longName.substr(0, names.list.size() - 1));
    EXPECT_EQ(Text(names.copy), longName.substr(0, names.copy.size() - 3) + ".$");
}

}  // namespace
