#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/dos/command_tail.h"

namespace {

using platform::dos::RunAndExitTail;

TEST(DosCommandTail, CountsTheTextAndEndsWithCarriageReturn) {
    const auto tail = RunAndExitTail("fruxolin.exe");
    constexpr std::string_view kText = " /C FRUXOLIN.EXE";
    EXPECT_EQ(static_cast<unsigned char>(tail[0]), kText.size());
    EXPECT_EQ(std::string_view(tail.data() + 1, kText.size()), kText);
    EXPECT_EQ(tail[1 + kText.size()], '\r');
}

TEST(DosCommandTail, CapitalisesOnlyLetters) {
    const auto tail = RunAndExitTail("a-z_09.\x84");  // 84h: a with diaeresis stays
    EXPECT_EQ(std::string_view(tail.data() + 1, 12), " /C A-Z_09.\x84");
}

TEST(DosCommandTail, TooLongCommandIsCutToFitTheTail) {
    const auto tail = RunAndExitTail(std::string(200, 'x'));
    EXPECT_EQ(static_cast<unsigned char>(tail[0]), 24);
    EXPECT_EQ(tail[24], 'X');
    EXPECT_EQ(tail[25], '\r');
}

}  // namespace
