#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos/program_search.h"

namespace {

using namespace std::string_literals;

constexpr std::string_view kGame = "FRUXOLIN.EXE";

// A path buffer as large as the one the program has for it.
constexpr std::size_t kPathBytes = 126;

struct Search {
    bool found = false;
    std::string path;                // as left in the buffer when found
    std::vector<std::string> tried;  // every path asked about, in order
};

// The environment block given as a string, with its end; the files that
// exist by their paths. The buffer is exactly as long as the program's, so
// that a write past it is the sanitizer's to see.
Search Find(const std::string& block, const std::set<std::string>& files) {
    Search search;
    std::vector<char> buffer(kPathBytes, 'x');
    const auto byteAt = [&block](std::uint16_t at) -> std::uint8_t {
        return at < block.size() ? static_cast<std::uint8_t>(block[at]) : 0;
    };
    const auto isFile = [&](const char* path) {
        search.tried.emplace_back(path);
        return files.count(path) != 0;
    };
    search.found = platform::dos::FindProgram(byteAt, kGame, isFile, buffer);
    if (search.found) search.path = buffer.data();
    return search;
}

TEST(DosProgramSearch, TheCurrentFolderFirstThenTheFoldersOfPathInOrder) {
    const std::string block = "COMSPEC=A:\\COMMAND.COM\0PATH=C:\\DOS;D:\\GAMES\\;A:\\\0\0"s;
    struct Case {
        std::set<std::string> files;
        std::string path;  // "" when not found
    } const cases[] = {
        {{"FRUXOLIN.EXE", "D:\\GAMES\\FRUXOLIN.EXE"}, "FRUXOLIN.EXE"},
        {{"D:\\GAMES\\FRUXOLIN.EXE", "A:\\FRUXOLIN.EXE"}, "D:\\GAMES\\FRUXOLIN.EXE"},
        {{"A:\\FRUXOLIN.EXE"}, "A:\\FRUXOLIN.EXE"},
        {{"C:\\DOS\\FRUXOLIN.COM", "C:\\FRUXOLIN.EXE"}, ""},
    };
    for (const Case& c : cases) {
        const Search search = Find(block, c.files);
        EXPECT_EQ(search.found, !c.path.empty()) << c.path;
        EXPECT_EQ(search.path, c.path);
    }
    EXPECT_EQ(Find(block, {}).tried,
              (std::vector<std::string>{"FRUXOLIN.EXE", "C:\\DOS\\FRUXOLIN.EXE",
                                        "D:\\GAMES\\FRUXOLIN.EXE", "A:\\FRUXOLIN.EXE"}));
}

TEST(DosProgramSearch, EmptyFoldersAndAMissingPathLeaveOnlyTheCurrentFolder) {
    EXPECT_EQ(Find("PATH=;;C:\\BIN;\0\0"s, {}).tried,
              (std::vector<std::string>{"FRUXOLIN.EXE", "C:\\BIN\\FRUXOLIN.EXE"}));
    EXPECT_EQ(Find("PATH=\0\0"s, {}).tried, (std::vector<std::string>{"FRUXOLIN.EXE"}));
    EXPECT_EQ(Find("COMSPEC=A:\\COMMAND.COM\0\0"s, {}).tried,
              (std::vector<std::string>{"FRUXOLIN.EXE"}));
}

// The longest folder that still fits leaves room for the backslash, the
// name and the NUL; one byte more and it is passed over, whatever its
// length, and the folders after it are still looked at.
TEST(DosProgramSearch, AFolderTooLongForThePathIsPassedOver) {
    const std::size_t longest = kPathBytes - 1 - kGame.size() - 1;
    const std::string fits = "C:\\" + std::string(longest - 3, 'F');
    const std::string tooLong = fits + "G";
    const std::string huge = "C:\\" + std::string(5'000, 'H');
    const std::string block = "PATH=" + tooLong + ";" + huge + ";" + fits + ";B:\\\0\0"s;

    const Search search = Find(block, {fits + "\\FRUXOLIN.EXE"});
    EXPECT_TRUE(search.found);
    EXPECT_EQ(search.path, fits + "\\FRUXOLIN.EXE");
    EXPECT_EQ(search.path.size(), kPathBytes - 1);
    EXPECT_EQ(search.tried, (std::vector<std::string>{"FRUXOLIN.EXE", search.path}));

    // A folder that ends in a backslash needs none more.
    const std::string ending = tooLong.substr(0, tooLong.size() - 1) + "\\";
    EXPECT_EQ(Find("PATH=" + ending + "\0\0"s, {}).tried.back(), ending + "FRUXOLIN.EXE");
}

TEST(DosProgramSearch, APathWithoutItsEndStopsAtTheEnvironmentsLimit) {
    // Every byte after "PATH=" a letter: the search must end.
    const auto byteAt = [](std::uint16_t at) -> std::uint8_t {
        return at < 5 ? static_cast<std::uint8_t>("PATH="[at]) : 'P';
    };
    std::vector<std::string> tried;
    std::vector<char> buffer(kPathBytes);
    EXPECT_FALSE(platform::dos::FindProgram(
        byteAt, kGame, [&](const char* path) { return tried.emplace_back(path), false; }, buffer));
    EXPECT_EQ(tried, (std::vector<std::string>{"FRUXOLIN.EXE"}));
}

}  // namespace
