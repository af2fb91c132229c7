/*
 * Checks how the launcher finds the score that a game leaves in memory: a window of 20,000 bytes
 * at a fixed distance above the scan base, the marker "BWAWA" in it, and six digit bytes 7,695
 * positions behind the marker. The first group of tests writes the window's bytes directly and
 * calls the search and the reader on them. The second runs simulated games and reads the score
 * through the whole hand-over, for which the scan base must be set first.
 */
#include "launcher/score_handover.h"

#include <algorithm>
#include <string>

#include "platform/dos_services.h"
#include "tests/support/simulated_pc_fixture.h"

namespace {

std::string Text(const launcher::ScoreText& scoreText) {
    return std::string(scoreText.begin(), scoreText.end());
}

// The window as the game leaves it in the simulated PC's memory, read
// where it lies. Positions count from 1, as in the window.
class ScoreWindowBytesTest : public SimulatedPcTest {
protected:
    void SetUp() override {
        SimulatedPcTest::SetUp();
        scanBase = launcher::ComputeScanBase();
        // 48,253 is 3,000 paragraphs of 16 bytes plus 253, the same distance that ScoreWindow
        // splits into segment and offset.
        first = static_cast<std::uint32_t>(scanBase) + 48'253;
    }
    void Put(int position, std::string_view bytes) {
        for (char byte : bytes) pc.memory[first + position++ - 1] = static_cast<std::uint8_t>(byte);
    }
    void PutDigits(int markerPos, std::array<std::uint8_t, 6> digits) {
        // The digits of a marker at position m fill m + 7,695 to m + 7,700. For 12,300 that is
        // 19,995 to 20,000, the end of the window.
        for (int l = 0; l < 6; ++l) pc.memory[first + markerPos - 1 + 7'695 + l] = digits[l];
    }
    launcher::ScanWindow Window() const { return launcher::ScoreWindow(scanBase); }
    int MarkerPos(std::uint16_t from = 1) const { return launcher::FindMarker(Window(), from); }
    std::string ScoreText() const { return Text(launcher::ReadScoreText(Window())); }

    std::int32_t scanBase = 0;
    std::uint32_t first = 0;  // linear address of position 1
};

TEST(ScoreWindowTest, LiesThreeThousandParagraphsAndTwoHundredFiftyThreeBytesAboveTheBase) {
    struct Case {
        std::int32_t scanBase;
        std::uint16_t segment, offset;
    } const cases[] = {
        {0, 3'000, 253},
        {61'440, 6'840, 253},
        {61'455, 6'840, 268},
        // Segments beyond 15 bits still name the right paragraph.
        {476'288, 32'768, 253},
        {655'359, 43'959, 268},
    };
    for (const Case& c : cases) {
        const launcher::ScanWindow window = launcher::ScoreWindow(c.scanBase);
        EXPECT_EQ(window.segment, c.segment) << c.scanBase;
        EXPECT_EQ(window.offset, c.offset) << c.scanBase;
        // In real mode the linear address is segment * 16 + offset. For base 61,455, which is
        // 3,840 paragraphs and 15 bytes, that gives 6,840 * 16 + 268 = 109,708 = 61,455 + 48,253.
        EXPECT_EQ(window.segment * 16 + window.offset, c.scanBase + 48'253) << c.scanBase;
    }
}

TEST_F(ScoreWindowBytesTest, DigitBytesBehindTheMarkerBecomeTheirCharacters) {
    struct Case {
        int markerPos;
        std::array<std::uint8_t, 6> digits;
        std::string scoreText;
    } const cases[] = {
        {1, {0, 0, 1, 2, 3, 4}, "001234"},
        // The last digit is the window's last byte.
        {12'300, {9, 8, 7, 6, 5, 4}, "987654"},
    };
    for (const Case& c : cases) {
        // Without the clearing, the marker of the case before would still stand at position 1 and
        // be found first.
        std::fill_n(pc.memory.begin() + first, 20'000, 0);
        Put(c.markerPos, "BWAWA");
        PutDigits(c.markerPos, c.digits);
        EXPECT_EQ(MarkerPos(), c.markerPos);
        EXPECT_EQ(ScoreText(), c.scoreText) << c.markerPos;
    }
}

TEST_F(ScoreWindowBytesTest, AMarkerWithAnyByteThatIsNoDigitValueIsNoHandOver) {
    const std::array<std::uint8_t, 6> cases[] = {
        {'0', '0', '1', '2', '3', '4'},  // the digits' characters instead of their values
        {10, 0, 0, 0, 0, 1},
        {0, 0, 0, 0, 0, 10},
        {0, 0, 255, 0, 0, 1},
        {0, 0, 0, 208, 0, 1},
    };
    for (const auto& digits : cases) {
        std::fill_n(pc.memory.begin() + first, 20'000, 0);
        Put(100, "BWAWA");
        PutDigits(100, digits);
        // Six zeros are also the answer when no marker is there, so a refused hand-over looks the
        // same to the caller as none.
        EXPECT_EQ(ScoreText(), "000000") << int{digits[0]} << " " << int{digits[5]};
    }
}

TEST_F(ScoreWindowBytesTest, TheFirstMarkerWithDigitValuesCountsAndTheSearchGoesOnBehindOthers) {
    struct Case {
        std::array<std::uint8_t, 6> first, second;
        int secondPos;
        std::string scoreText;
    } const cases[] = {
        {{0, 0, 0, 0, 0, 7}, {0, 0, 0, 0, 5, 0}, 200, "000007"},
        {{'0', '0', '1', '2', '3', '4'}, {0, 0, 0, 0, 5, 0}, 200, "000050"},
        // Right behind the first one, and as late as digits still fit.
        {{10, 0, 0, 0, 0, 0}, {0, 4, 2, 0, 0, 0}, 105, "042000"},
        {{0, 0, 0, 0, 0, 10}, {9, 9, 9, 9, 9, 9}, 12'300, "999999"},
        // Too late for its digits, with them cut off at the window's end.
        {{0, 0, 0, 0, 0, 10}, {0, 0, 0, 0, 0, 1}, 12'301, "000000"},
    };
    for (const Case& c : cases) {
        // The six extra bytes matter for a marker at 12,301: its last digit lies at 20,001, one
        // past the window, and would otherwise outlive the case.
        std::fill_n(pc.memory.begin() + first, 20'000 + 6, 0);
        Put(100, "BWAWA");
        PutDigits(100, c.first);
        Put(c.secondPos, "BWAWA");
        // With the second marker at 105 the two digit groups share position 7,800, the last digit
        // of one and the first of the other. Both put 0 there, so the order of writing does not
        // matter.
        PutDigits(c.secondPos, c.second);
        EXPECT_EQ(MarkerPos(), 100);
        // FindMarker looks at the five letters alone, so it reports 12,301 too. Whether the digits
        // fit and are valid is decided in ReadScoreText.
        EXPECT_EQ(MarkerPos(101), c.secondPos);
        EXPECT_EQ(ScoreText(), c.scoreText) << c.secondPos;
    }
}

TEST_F(ScoreWindowBytesTest, BeginningsOfTheMarkerDoNotHideOneThatStartsWithin) {
    struct Case {
        std::string_view bytes;  // from position 1
        int markerPos;
    } const cases[] = {
        {"BBWAWA", 2},     {"BWABWAWA", 4},          {"BWAWBWAWA", 5},
        {"BWAWxBWAWA", 6}, {"bwawa BWAW BWAWA", 12},
    };
    for (const Case& c : cases) {
        // A shorter pattern would otherwise leave the tail of a longer one behind it. In
        // "BWAWBWAWA" the B at 5 breaks a match of four letters and begins the real marker, so a
        // search must not skip it.
        std::fill_n(pc.memory.begin() + first, 20'000, 0);
        Put(1, c.bytes);
        EXPECT_EQ(MarkerPos(), c.markerPos) << c.bytes;
    }
}

TEST_F(ScoreWindowBytesTest, MarkerEndingOnTheLastByteIsFoundButAPartialOneIsNot) {
    // Nothing beyond the window is read to complete a marker.
    pc.peekRange = sim::Pc::AddressRange{first, first + 19'999};
    Put(19'997, "BWAW");
    // This is position 20,001. It would complete the marker begun at 19,997, but peekRange, whose
    // end is inclusive, stops at position 20,000.
    pc.memory[first + 20'000] = 'A';
    EXPECT_EQ(MarkerPos(), 0);
    Put(19'996, "BWAWA");
    EXPECT_EQ(MarkerPos(), 19'996);
}

TEST_F(ScoreWindowBytesTest, AWindowFullOfNearMarkersHasNone) {
    for (std::string_view pattern : {"B", "BWAW", "WAWA", "BWA", "AWB"}) {
        for (int position = 1; position <= 20'000; ++position) {
            pc.memory[first + position - 1] =
                static_cast<std::uint8_t>(pattern[(position - 1) % pattern.size()]);
        }
        EXPECT_EQ(MarkerPos(), 0) << pattern;
        // The marker overwrites the last five positions, so the search has to get through 19,995
        // bytes of false starts before it.
        Put(19'996, "BWAWA");
        EXPECT_EQ(MarkerPos(), 19'996) << pattern;
    }
}

TEST_F(ScoreWindowBytesTest, AMarkerIsFoundWhereverItStarts) {
    // Every marker that reaches across a boundary of 64 bytes, where a
    // search that reads the window in pieces would be cut, and those
    // beside it.
    for (int markerPos = 1; markerPos <= 19'996; ++markerPos) {
        const int offset = (markerPos - 1) % 64;
        // Offset 59 ends on the last byte of a 64-byte block, 60 to 63 cross into the next, and 0
        // begins one. Offsets 1 to 58 lie wholly inside and are left out.
        if (offset > 0 && offset < 59) continue;
        Put(markerPos, "BWAWA");
        EXPECT_EQ(MarkerPos(), markerPos);
        // The length is given because a plain literal would end at its first zero byte. Clearing
        // the marker keeps it from being found before the next one.
        Put(markerPos, std::string_view("\0\0\0\0\0", 5));
    }
}

TEST_F(ScoreWindowBytesTest, NoScoreIsMadeUpWhereTheGameLeftNone) {
    // Bytes where digits would stand behind a marker at position 0.
    PutDigits(0, {1, 2, 3, 4, 5, 6});
    // FindMarker returns 0 for no marker. Used as a position, that 0 would lead to positions 7,695
    // to 7,700 and the score "123456".
    EXPECT_EQ(ScoreText(), "000000");

    // Digits of a marker this late would lie beyond the window.
    Put(12'301, "BWAWA");
    EXPECT_EQ(ScoreText(), "000000");
}

class ScoreHandOverTest : public SimulatedPcTest {
protected:
    // Runs the steps in the order the hand-over depends on: text mode, the game, then the read.
    // The caller sets scanBase beforehand, since its default of 0 is not where the game leaves its
    // score.
    std::string HandOver() {
        platform::SetTextMode();
        platform::RunProgram("fruxolin.exe", {});
        return Text(launcher::ScoreHandOver(scanBase));
    }

    std::int32_t scanBase = 0;
};

TEST_F(ScoreHandOverTest, ScanBaseIsWhereTheLaunchersOccupiedMemoryEnds) {
    struct Case {
        std::uint32_t occupied;
        std::uint32_t interpreterAtTop;
    } const cases[] = {{0x540, 0}, {0x9A37, 0}, {0x540, 24'096}, {0x9A37, 16}};
    for (const Case& c : cases) {
        pc.Reset();
        pc.launcherOccupied = c.occupied;
        pc.interpreterAtTop = c.interpreterAtTop;
        // 0x9A37 is no multiple of 16, so a scan base rounded to a paragraph would fail here.
        EXPECT_EQ(launcher::ComputeScanBase(), static_cast<std::int32_t>(pc.OccupiedEnd()))
            << c.occupied << " " << c.interpreterAtTop;
    }
}

TEST_F(ScoreHandOverTest, TheScoreArrivesWhenAnInterpreterKeepsMemoryAboveTheLaunchersBlock) {
    // As FreeCOM under FreeDOS: the launcher's block ends 24,096 bytes below
    // 640 KiB, more than the marker lies into the window.
    pc.interpreterAtTop = 24'096;
    scanBase = launcher::ComputeScanBase();
    pc.game = sim::GameLeavingScore(1234);
    EXPECT_EQ(HandOver(), "001234");
}

TEST_F(ScoreHandOverTest, ReadsTheGamesScoreWhileTheIndicatorShows) {
    scanBase = launcher::ComputeScanBase();
    pc.game = sim::GameLeavingScore(4711);
    EXPECT_EQ(HandOver(), "004711");

    // The "peek" snapshot is the screen at the first memory read after the game, so the indicator
    // must be printed before the search begins.
    const sim::Screen& reading = ScreenAt("peek");
    EXPECT_EQ(reading.mode, sim::ScreenMode::Text);
    EXPECT_EQ(reading.text(25, 60, 16), "scanning RAM ...");
    for (int column = 60; column <= 75; ++column) EXPECT_EQ(reading.colour(25, column), 13);
}

TEST_F(ScoreHandOverTest, MarkerPlacesAtTheEdgesOfTheAcceptedRange) {
    struct Case {
        int markerPos;
        std::array<std::uint8_t, 6> digits;
        std::string scoreText;
    } const cases[] = {
        {1, {0, 0, 0, 0, 4, 2}, "000042"},
        {12'300, {1, 0, 0, 0, 0, 0}, "100000"},
        {12'301, {1, 0, 0, 0, 0, 0}, "000000"},
    };
    for (const Case& c : cases) {
        pc.Reset();
        scanBase = launcher::ComputeScanBase();
        pc.game = sim::GameLeavingBytesAt(c.markerPos, c.digits);
        EXPECT_EQ(HandOver(), c.scoreText) << c.markerPos;
    }
}

TEST_F(ScoreHandOverTest, ClearedWindowHoldsNoScoreOfAnEarlierGame) {
    scanBase = launcher::ComputeScanBase();
    pc.game = sim::GameLeavingScore(999);
    ASSERT_EQ(HandOver(), "000999");
    // Memory keeps its contents between runs, so without this the marker of the first game would
    // be read again as 999.
    launcher::FillScoreWindow(scanBase, 0);
    pc.game = sim::GameLeavingNothing();
    EXPECT_EQ(HandOver(), "000000");
}

TEST_F(ScoreHandOverTest, OnlyThePartOfTheWindowBelowConventionalMemoryTopIsCleared) {
    constexpr std::uint32_t kTop = 655'360;
    struct Case {
        std::uint32_t freeBytes;  // what the launcher holds above its occupied end
        std::uint32_t cleared;    // window bytes cleared, from its first
    } const cases[] = {
        {68'253, 20'000},
        {58'253, 10'000},
        {48'253, 0},
        {40'000, 0},
    };
    for (const Case& c : cases) {
        pc.Reset();
        // Places the occupied end exactly freeBytes below 640 KiB. The window starts 48,253 above
        // that end, so 58,253 free bytes leave 10,000 of it below the top, and 40,000 leave none.
        pc.launcherOccupied = kTop - c.freeBytes - pc.launcherSegment * 16u;
        scanBase = launcher::ComputeScanBase();
        const std::uint32_t first = static_cast<std::uint32_t>(scanBase) + 48'253;
        const auto window = pc.memory.begin() + first;
        std::fill_n(window, 20'000, 0x5A);
        launcher::FillScoreWindow(scanBase, 0);
        EXPECT_TRUE(std::all_of(window, window + c.cleared, [](auto b) { return b == 0; }))
            << c.freeBytes;
        EXPECT_TRUE(std::all_of(window + c.cleared, window + 20'000, [](auto b) {
            return b == 0x5A;
        })) << c.freeBytes;
    }
}

}  // namespace
