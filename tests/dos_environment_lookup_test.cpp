#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/dos/environment_lookup.h"

namespace {

// Looks name= up in a block given as a string; bytes past its end read as
// NUL, as in a block that ends properly.
std::string Lookup(std::string_view block, std::string_view nameAndEquals) {
    const auto byteAt = [block](std::uint16_t at) -> std::uint8_t {
        return at < block.size() ? static_cast<std::uint8_t>(block[at]) : 0;
    };
    return platform::dos::FindEnvironmentValue(byteAt, nameAndEquals).data();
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
}

}  // namespace
