#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/decimal_text.h"
#include "game/environment_settings.h"
#include "game/hand_over.h"
#include "game/memory_report.h"
#include "game/psp_chain.h"

namespace fruxolin {
namespace {

// A game loaded the way the launcher's command interpreter leaves it: its
// PSP 1,344 bytes above the launcher's block end, most of memory its own.
constexpr std::uint32_t kLauncherEnd = 0x3'2000;
constexpr std::uint16_t kGameSegment = (kLauncherEnd + 1'344) / 16;
constexpr std::uint32_t kGameBlock = 0x9'FFF0 - std::uint32_t{kGameSegment} * 16;
constexpr std::uint32_t kGameUsed = 12'000;

TEST(HandOverTest, TheMarkerGoesSixThousandBytesIntoTheLaunchersWindow) {
    const HandOverPlace place =
        FindHandOverPlace(kLauncherEnd, kGameSegment, kGameBlock, kGameUsed);
    ASSERT_TRUE(place.fits);
    EXPECT_EQ(std::uint32_t{kGameSegment} * 16 + place.markerOffset, kLauncherEnd + 54'253);
}

TEST(HandOverTest, NoPlaceWhereTheGameWouldWriteOutsideItsFreeMemory) {
    struct Case {
        const char* what;
        std::uint32_t launcherEnd;
        std::uint32_t blockBytes;
        std::uint32_t usedBytes;
    };
    for (const Case& c : {
             Case{"over its own code and data", kLauncherEnd, kGameBlock, 53'000},
             Case{"past its block", kLauncherEnd, 60'000, kGameUsed},
             Case{"past its segment", kLauncherEnd + 6'000, kGameBlock, kGameUsed},
             Case{"below its block", kLauncherEnd - 60'000, kGameBlock, kGameUsed},
         }) {
        EXPECT_FALSE(FindHandOverPlace(c.launcherEnd, kGameSegment, c.blockBytes, c.usedBytes).fits)
            << c.what;
    }
}

TEST(HandOverTest, LeavesTheMarkerAndTheDigitValuesAndNothingElse) {
    std::vector<std::uint8_t> segment(0x10000, 0xEE);
    const HandOverPlace place{true, 52'909};
    LeaveScore(place, 1234,
               [&](std::uint16_t offset, std::uint8_t value) { segment[offset] = value; });

    const std::string marker(segment.begin() + place.markerOffset,
                             segment.begin() + place.markerOffset + 5);
    EXPECT_EQ(marker, "BWAWA");
    const auto digits = segment.begin() + place.markerOffset + 7'695;
    EXPECT_EQ(std::vector<std::uint8_t>(digits, digits + 6),
              (std::vector<std::uint8_t>{0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(
        std::count_if(segment.begin(), segment.end(), [](std::uint8_t b) { return b != 0xEE; }),
        11);
}

TEST(HandOverTest, WritesNothingWithoutAPlace) {
    bool written = false;
    LeaveScore(HandOverPlace{}, 5, [&](std::uint16_t, std::uint8_t) { written = true; });
    EXPECT_FALSE(written);
}

// The launcher takes the first marker it finds: a copy in the game's own
// image, lower in memory than the one it leaves, would hide the score.
TEST(HandOverTest, TheBuiltGameHoldsNoCopyOfTheMarker) {
    const std::string path = std::string(TESSMORA_DOS_BUILD) + "/FRUXOLIN.EXE";
    std::ifstream file(path, std::ios::binary);
    if (!file) GTEST_SKIP() << "no DOS build: " << path << " is missing (make dos builds it)";
    const std::string image{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(image.empty()) << path;
    EXPECT_EQ(image.find("BWAWA"), std::string::npos) << path;
}

TEST(PspChainTest, TheLauncherIsTheParentOfTheCommandInterpreter) {
    const std::map<std::pair<std::uint16_t, std::uint16_t>, std::uint16_t> words = {
        {{0x2400, kParentPspOffset}, 0x2300},  // game -> command interpreter
        {{0x2300, kParentPspOffset}, 0x1000},  // command interpreter -> launcher
        {{0x0FFF, kBlockSizeOffset}, 0x0460},  // the launcher's memory control block
    };
    const auto peek = [&](std::uint16_t segment, std::uint16_t offset) {
        return words.at({segment, offset});
    };
    const MemoryBlock launcher = LauncherBlock(0x2400, peek);
    EXPECT_EQ(launcher.segment, 0x1000);
    EXPECT_EQ(launcher.bytes, 0x4600u);
    EXPECT_EQ(launcher.End(), 0x1'4600u);
}

TEST(DecimalTextTest, SixDigitsKeepLeadingZerosAndStopAtTheHighestScore) {
    struct Case {
        std::uint32_t score;
        ScoreDigits digits;
    };
    for (const Case& c : {Case{0, {0, 0, 0, 0, 0, 0}}, Case{1234, {0, 0, 1, 2, 3, 4}},
                          Case{999'999, {9, 9, 9, 9, 9, 9}}, Case{1'000'000, {9, 9, 9, 9, 9, 9}}}) {
        EXPECT_EQ(SixDigits(c.score), c.digits) << c.score;
    }
}

TEST(DecimalTextTest, FormatsWholeNumbersWithoutLeadingZeros) {
    for (const std::uint32_t value : {0u, 7u, 655'360u, 4'294'967'295u}) {
        std::array<char, 10> text{};
        const std::size_t length = FormatDecimal(value, text);
        EXPECT_EQ(std::string(text.data(), length), std::to_string(value));
    }
}

TEST(EnvironmentSettingsTest, AScoreIsOneToSixDigitsOrNone) {
    struct Case {
        std::string_view value;
        ScoreOrder order;
        std::uint32_t score;
    };
    for (const Case& c : {
             Case{"", ScoreOrder::kPlay, 0},
             Case{"001234", ScoreOrder::kLeaveScore, 1234},
             Case{"7", ScoreOrder::kLeaveScore, 7},
             Case{"999999", ScoreOrder::kLeaveScore, 999'999},
             Case{"none", ScoreOrder::kLeaveNothing, 0},
             Case{"None", ScoreOrder::kLeaveNothing, 0},
             Case{"1234567", ScoreOrder::kRefuse, 0},
             Case{"12a", ScoreOrder::kRefuse, 0},
             Case{" 12", ScoreOrder::kRefuse, 0},
         }) {
        const ScoreSetting setting = ReadScoreSetting(c.value);
        EXPECT_EQ(setting.order, c.order) << c.value;
        EXPECT_EQ(setting.score, c.score) << c.value;
    }
}

TEST(MemoryReportTest, OneNameAndDecimalValueALine) {
    std::array<char, kMemoryReportLength> text{};
    const std::size_t length = ComposeMemoryReport({0x2454, 506'560}, {0x1F00, 17'920}, text);
    EXPECT_EQ(std::string_view(text.data(), length),
              "game_psp=9300\r\ngame_block_bytes=506560\r\n"
              "launcher_psp=7936\r\nlauncher_block_bytes=17920\r\n");

    std::array<char, 20> shortText{};
    EXPECT_EQ(ComposeMemoryReport({0x2454, 506'560}, {0x1F00, 17'920}, shortText), 20u);
}

}  // namespace
}  // namespace fruxolin
