#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/dos/environment_lookup.h"

namespace {

// A block given as a string; bytes past its end read as NUL, as in a block
// that ends properly.
auto BytesOf(std::string_view block) {
    return [block](std::uint16_t at) -> std::uint8_t {
        return at < block.size() ? static_cast<std::uint8_t>(block[at]) : 0;
    };
}

std::string Lookup(std::string_view block, std::string_view nameAndEquals) {
    return platform::dos::FindEnvironmentValue(BytesOf(block), nameAndEquals).data();
}

// The program's path as DOS 3 and later leave it behind the strings, or
// "" when the block names none.
std::string ProgramPath(std::string_view block) {
    const std::uint16_t at = platform::dos::FindProgramPathOffset(BytesOf(block));
    if (at == platform::dos::kNotInEnvironment) return "";
    return std::string(block.substr(at)).c_str();
}

TEST(DosEnvironmentLookup, FindsOnlyTheWholeNameAtTheStartOfAString) {
    using namespace std::string_literals;
    const std::string block =
        "XCOMSPEC=A:\\X.COM\0COMSPECS=B:\\Y.COM\0COMSPEC=Z:\\COMMAND.COM\0PATH=Z:\\\0\0"s;
    EXPECT_EQ(Lookup(block, "COMSPEC="), "Z:\\COMMAND.COM");
    EXPECT_EQ(Lookup(block, "PATH="), "Z:\\");
    EXPECT_EQ(Lookup(block, "TEMP="), "");
}

TEST(DosEnvironmentLookup, EmptyBlockAndEmptyValueGiveNothing) {
    using namespace std::string_literals;
    EXPECT_EQ(Lookup("\0\0"s, "COMSPEC="), "");
    EXPECT_EQ(Lookup("COMSPEC=\0\0"s, "COMSPEC="), "");
}

TEST(DosEnvironmentLookup, LongValueIsCutAndStaysTerminated) {
    const std::string block = "COMSPEC=" + std::string(300, 'c');
    EXPECT_EQ(Lookup(block, "COMSPEC="), std::string(127, 'c'));
}

TEST(DosEnvironmentLookup, BlockWithoutItsEndStopsAtTheLimit) {
    // Every byte non-zero: the search must end rather than wrap around.
    const auto byteAt = [](std::uint16_t) -> std::uint8_t { return 'A'; };
    EXPECT_EQ(platform::dos::FindEnvironmentValue(byteAt, "COMSPEC=")[0], 0);
    EXPECT_EQ(platform::dos::FindProgramPathOffset(byteAt), platform::dos::kNotInEnvironment);
}

TEST(DosEnvironmentLookup, TheValueOffsetPointsAtTheValueInTheBlock) {
    using namespace std::string_literals;
    const std::string block = "PATH=Z:\\\0COMSPEC=Z:\\COMMAND.COM\0\0"s;
    EXPECT_EQ(platform::dos::FindEnvironmentValueOffset(BytesOf(block), "COMSPEC="), 17);
    EXPECT_EQ(platform::dos::FindEnvironmentValueOffset(BytesOf(block), "TEMP="),
              platform::dos::kNotInEnvironment);
}

TEST(DosEnvironmentLookup, TheProgramPathFollowsTheStringsAndTheirCount) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string block;
        std::string path;
    } const cases[] = {
        {"after the strings", "COMSPEC=Z:\\COMMAND.COM\0PATH=Z:\\\0\0\1\0C:\\TESSMORA.COM\0"s,
         "C:\\TESSMORA.COM"},
        {"no strings", "\0\1\0C:\\T.COM\0"s, "C:\\T.COM"},
        {"no count, as under DOS 2", "PATH=Z:\\\0\0\0\0C:\\T.COM\0"s, ""},
        {"a count but no path", "PATH=Z:\\\0\0\1\0\0"s, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProgramPath(c.block), c.path) << c.what;
    }
}

}  // namespace
