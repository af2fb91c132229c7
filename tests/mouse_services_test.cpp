/*
 * Checks the mouse layer against a simulated driver whose fields decide its answers and show what
 * reached it. The reset must come first: its outcome settles whether later calls go to the driver
 * or stop short of it. Tests on MouseResetTest therefore make and reset their own services object,
 * while those on MouseServicesTest use the fixture's, already reset.
 */
#include "devices/mouse_services.h"

#include <array>

#include "tests/support/launcher_fixture.h"

namespace {

// Starts with a driver that has answered the reset, on the launcher's
// graphics screen.
using MouseServicesTest = GraphicsScreenTest;

// Starts before any reset.
using MouseResetTest = SimulatedPcTest;

// Only FFFFh counts as a driver: 00FFh is refused too, so a mere test for nonzero would not do.
// Without a vector offset the driver is not even called, hence 0 calls although the answer is set
// to FFFFh.
TEST_F(MouseResetTest, ResetReportsTheDriversAnswer) {
    struct Case {
        const char* name;
        bool installed;
        std::uint16_t answer;
        bool present;
        std::uint32_t driverCalls;
    } const cases[] = {
        {"a driver", true, 0xFFFF, true, 1},
        {"a driver refusing the reset", true, 0x0000, false, 1},
        {"an answer other than FFFFh", true, 0x00FF, false, 1},
        {"no vector offset, whatever the segment", false, 0xFFFF, false, 0},
    };
    for (const Case& c : cases) {
        pc.Reset();
        pc.mouse.installed = c.installed;
        pc.mouse.resetAnswer = c.answer;
        devices::MouseServices services;
        EXPECT_EQ(services.MouseReset(), c.present) << c.name;
        EXPECT_EQ(pc.mouse.calls, c.driverCalls) << c.name;
        // What the reset reported is what the other services go by.
        services.MouseShowPointer();
        EXPECT_EQ(pc.mouse.Visible(), c.present) << c.name;
    }
}

TEST_F(MouseResetTest, WithoutADriverNothingIsCalledAndTheStateIsZero) {
    devices::MouseServices mouse;
    pc.mouse.resetAnswer = 0;
    mouse.MouseReset();
    // The reset is itself a call, so the count is taken after it. The button and presses planted
    // next would show in the results if a service asked the driver.
    const std::uint32_t callsAfterReset = pc.mouse.calls;

    pc.mouse.buttons = 1;
    pc.mouse.presses = {1, 1, 1};
    const devices::MouseState state = mouse.MouseGetState();
    const devices::ButtonPresses presses = mouse.MouseGetPresses(0);
    const std::array<std::uint8_t, 64> masks{};
    mouse.MouseSetShape(0, 0, masks);
    mouse.MouseSetWindow(4, 5, 22, 74);
    mouse.MouseShowPointer();
    mouse.MouseSetRatio(20);
    mouse.MouseSetPosition(44, 77);

    EXPECT_EQ(state.x, 0);
    EXPECT_EQ(state.y, 0);
    EXPECT_EQ(state.buttons, 0);
    EXPECT_EQ(presses.count, 0);
    EXPECT_EQ(presses.x, 0);
    EXPECT_EQ(presses.y, 0);
    EXPECT_EQ(pc.mouse.calls, callsAfterReset);
    EXPECT_FALSE(pc.mouse.shapeSet);
    EXPECT_FALSE(pc.mouse.Visible());
}

TEST_F(MouseServicesTest, StatePassesOnOnlyTheThreeButtonBits) {
    pc.MoveMouse(pc.clock, 123, 45, 5);
    // 0xFFF8 covers bits 3 to 15, so the 5 (bits 0 and 2) must come back unchanged.
    pc.mouse.extraButtonBits = 0xFFF8;
    const devices::MouseState state = mouse.MouseGetState();
    EXPECT_EQ(state.x, 123);
    EXPECT_EQ(state.y, 45);
    EXPECT_EQ(state.buttons, 5);
}

TEST_F(MouseServicesTest, PressesOfEachButtonWithThePlaceOfTheLast) {
    // The last argument is a bit mask, 2 for right and 1 for left, whereas MouseGetPresses takes
    // the button's number, 1 or 0.
    pc.Click(pc.clock, 100, 50, 0, 2);
    pc.Click(pc.clock, 200, 60, 30, 2);
    pc.Click(pc.clock, 300, 70, 0, 1);
    const devices::ButtonPresses right = mouse.MouseGetPresses(1);
    EXPECT_EQ(right.count, 2);
    EXPECT_EQ(right.x, 200);
    EXPECT_EQ(right.y, 60);
    // Asking for a button's presses clears its count, but not that of the other button.
    EXPECT_EQ(mouse.MouseGetPresses(1).count, 0);
    const devices::ButtonPresses left = mouse.MouseGetPresses(0);
    EXPECT_EQ(left.count, 1);
    EXPECT_EQ(left.x, 300);
    EXPECT_EQ(left.y, 70);
}

TEST_F(MouseServicesTest, ShapeIsSentOnlyWithAllSixtyFourBytes) {
    std::array<std::uint8_t, 64> masks;
    for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = static_cast<std::uint8_t>(i + 1);

    // One byte short and nothing may be sent: the driver is only given an address and reads 64
    // bytes from it.
    mouse.MouseSetShape(3, 4, std::span(masks).first(63));
    EXPECT_FALSE(pc.mouse.shapeSet);

    mouse.MouseSetShape(3, 4, masks);
    EXPECT_TRUE(pc.mouse.shapeSet);
    EXPECT_EQ(pc.mouse.masks, masks);
    EXPECT_EQ(pc.mouse.hotX, 3);
    EXPECT_EQ(pc.mouse.hotY, 4);
}

// Cells count from 1, so a limit is (cell - 1) * 8: column 74 gives 584 and row 22 gives 168.
TEST_F(MouseServicesTest, WindowIsTurnedFromTextCellsIntoPixels) {
    struct Case {
        std::int16_t top, left, bottom, right;
        int minX, maxX, minY, maxY;
    } const cases[] = {
        {4, 5, 22, 74, 32, 584, 24, 168},
        {1, 1, 50, 80, 0, 632, 0, 392},
        {4, 5, 50, 74, 32, 584, 24, 392},
        // 0 stands for 256: 255 units of 8 pixels.
        {1, 1, 0, 0, 0, 2040, 0, 2040},
    };
    for (const Case& c : cases) {
        mouse.MouseSetWindow(c.top, c.left, c.bottom, c.right);
        EXPECT_TRUE(PointerWindowIs(c.minX, c.maxX, c.minY, c.maxY));
    }
}

TEST_F(MouseServicesTest, RowsStayEightPixelsOnAThirtyRowScreenUnderALaterDos) {
    pc.dosMajorVersion = 10;
    mouse.MouseSetWindow(4, 5, 22, 74);
    EXPECT_TRUE(PointerWindowIs(32, 584, 24, 168));
}

// Columns are 16 pixels wide unless there are 80: (5 - 1) * 16 = 64. Rows are 7 high only with
// both DOS 10 and more than 43 rows: (22 - 1) * 7 = 147. The cases with 43 and 44 rows pin that
// limit.
TEST_F(MouseServicesTest, ColumnsOtherThanEightyAreSixteenPixelsAndTallRowsSevenUnderDosTen) {
    struct Case {
        const char* what;
        int columns, rows;
        std::uint8_t dos;
        int minX, maxX, minY, maxY;
    } const cases[] = {
        {"40 columns", 40, 30, 6, 64, 1168, 24, 168},
        {"50 rows under DOS 10", 80, 50, 10, 32, 584, 21, 147},
        {"50 rows under DOS 6", 80, 50, 6, 32, 584, 24, 168},
        {"43 rows under DOS 10", 80, 43, 10, 32, 584, 24, 168},
        {"44 rows under DOS 10", 80, 44, 10, 32, 584, 21, 147},
    };
    for (const Case& c : cases) {
        pc.biosColumns = c.columns;
        pc.biosRows = c.rows;
        pc.dosMajorVersion = c.dos;
        mouse.MouseSetWindow(4, 5, 22, 74);
        EXPECT_TRUE(PointerWindowIs(c.minX, c.maxX, c.minY, c.maxY)) << c.what;
    }
}

TEST_F(MouseServicesTest, RatioPositionAndShowReachTheDriver) {
    // The one ratio is used for both axes.
    mouse.MouseSetRatio(20);
    mouse.MouseSetPosition(44, 77);
    mouse.MouseShowPointer();
    EXPECT_EQ(pc.mouse.ratioX, 20);
    EXPECT_EQ(pc.mouse.ratioY, 20);
    EXPECT_EQ(pc.mouse.x, 44);
    EXPECT_EQ(pc.mouse.y, 77);
    EXPECT_TRUE(pc.mouse.Visible());
}

}  // namespace
