/*
 * Checks how bit patterns become 16-bit words, which 64 mask bytes are built from them, and which
 * driver calls install the pointer. One mask check serves both the bytes as built and the bytes
 * the simulated driver received, so a failure in the second alone points at the installation. The
 * order of the calls is read from the simulated PC's log.
 */
#include "launcher/pointer_shape.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/launcher_fixture.h"

namespace {

TEST(BitsToWordTest, ReadsThePatternAsASixteenBitTwosComplementWord) {
    struct Case {
        std::string_view bits;
        std::int16_t word;
    } const cases[] = {
        {"", 0},
        {"1", 1},
        {"1000000000000000", -32768},
        {"0000000001100000", 96},
        {"1101100000000000", -10240},
        {"0111111111111111", 32767},
        {"1111111111111111", -1},
        // Any other character counts as 0 but still takes its bit.
        {"1A", 2},
        {"1 1", 5},
    };
    for (const Case& c : cases) {
        // No case expects 1234, so a conversion that leaves its output untouched fails.
        std::int16_t word = 1234;
        launcher::BitsToWord(c.bits, word);
        EXPECT_EQ(word, c.word) << '"' << c.bits << '"';
    }
}

// An all-ones screen mask, then the arrow's cursor mask, low byte first.
::testing::AssertionResult AreTheArrowsMasks(const std::array<std::uint8_t, 64>& masks) {
    // Each pair is one row of the arrow: 0x00, 0xD8 is the word D800h, the -10240 of the
    // conversion test. Only 22 bytes are listed; the language sets the other ten to 0.
    const std::uint8_t arrow[32] = {0x00, 0x80, 0x00, 0xE0, 0x00, 0xF8, 0x00, 0xFE,
                                    0x00, 0xD8, 0x00, 0x0C, 0x00, 0x06, 0x00, 0x03,
                                    0x80, 0x01, 0xC0, 0x00, 0x60, 0x00};
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const std::uint8_t expected = i < 32 ? 0xFF : arrow[i - 32];
        if (masks[i] != expected) {
            return ::testing::AssertionFailure()
                   << "byte " << i + 1 << " is " << int{masks[i]} << ", not " << int{expected};
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(PointerMasksTest, ScreenMaskShowsEverythingAndCursorMaskHoldsTheArrowLowByteFirst) {
    EXPECT_TRUE(AreTheArrowsMasks(launcher::BuildPointerMasks()));
}

using SetUpPointerTest = GraphicsScreenTest;

TEST_F(SetUpPointerTest, InstallsTheArrowConfinedToThePanelAndPlacesItOnThePanel) {
    launcher::SetUpPointer(mouse);
    EXPECT_TRUE(pc.mouse.shapeSet);
    EXPECT_TRUE(AreTheArrowsMasks(pc.mouse.masks));
    EXPECT_EQ(pc.mouse.hotX, 0);
    EXPECT_EQ(pc.mouse.hotY, 0);
    EXPECT_TRUE(PointerWindowIs(32, 584, 24, 168));
    EXPECT_TRUE(pc.mouse.Visible());
    EXPECT_EQ(pc.mouse.ratioX, 20);
    EXPECT_EQ(pc.mouse.ratioY, 20);

    const devices::MouseState state = mouse.MouseGetState();
    EXPECT_EQ(state.x, 44);
    EXPECT_EQ(state.y, 77);
}

// What the test above cannot see: the pointer never shows with the
// driver's own shape, nor free to stand outside the panel's area.
TEST_F(SetUpPointerTest, ThePointerShowsOnlyOnceItIsTheArrowHeldToThePanel) {
    const std::size_t before = pc.Calls().size();
    launcher::SetUpPointer(mouse);
    std::vector<std::string> functions;  // the driver functions called, in order
    for (std::size_t i = before; i < pc.Calls().size(); ++i) {
        const std::string& call = pc.Calls()[i];
        // An entry reads like "mouse 07 bx=0 cx=8 dx=600", so the two characters from index 6 are
        // the function number.
        if (call.starts_with("mouse ")) functions.push_back(call.substr(6, 2));
    }
    const auto called = [&](std::string_view function) {
        return std::find(functions.begin(), functions.end(), function) - functions.begin();
    };
    // A function that was not called gets the index functions.size(). Function 01 must therefore
    // be shown to have run first; otherwise the comparisons below would pass without it.
    ASSERT_LT(called("01"), static_cast<std::ptrdiff_t>(functions.size())) << "shown";
    for (std::string_view function : {"09", "07", "08"}) {
        EXPECT_LT(called(function), called("01")) << "function " << function;
    }
}

TEST_F(SetUpPointerTest, ASecondCycleInstallsTheSameShapeAgain) {
    launcher::SetUpPointer(mouse);
    const auto first = pc.mouse.masks;
    // Overwriting the masks makes the comparison below fail unless the second call really sends
    // the shape again.
    pc.mouse.masks.fill(0x55);
    launcher::SetUpPointer(mouse);
    EXPECT_EQ(pc.mouse.masks, first);
}

}  // namespace
