/*
 * Checks the simulated PC that the launcher's other tests run on, mostly by calling the platform
 * functions and then looking at the state behind them. Screen, keyboard, clock, mouse, adapter,
 * memory and disk share one object, pc, and one clock that the simulated calls move on, so keys,
 * clicks and deadlines are scheduled against it. Snapshots and a call log record what happened at
 * moments that have passed, such as the screen just before a mode set. Tests that go through
 * several cases call pc.Reset where one case's state would disturb the next.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_services.h"
#include "platform/file_calls.h"
#include "platform/pc.h"
#include "saving/record_file.h"
#include "tests/support/simulated_pc_fixture.h"

namespace {

using namespace std::string_literals;
using platform::Registers;
using sim::Cell;
using sim::DisplayAdapter;

// A day in hundredths of a second: 24 * 60 * 60 * 100. The clock runs from 0 to kDay - 1.
constexpr std::uint32_t kDay = 8'640'000;
constexpr std::uint16_t kStatusPort = 0x3BA;

template <std::size_t N>
std::string Text(const std::array<char, N>& chars) {
    // Takes exactly N characters, so the array needs no terminating zero.
    return {chars.begin(), chars.end()};
}

std::string Record(char fill) {
    // The length matches the record size of 40 that the tests give to OpenRecordFile.
    return std::string(40, fill);
}

void WriteRecordOf(std::uint16_t number, char fill) {
    std::string record = Record(fill);
    saving::WriteRecord(number, record);
}

// The fields are AX, BX, CX and DX in that order. BX is fixed at 0 here, so functions that take a
// button number or a hot spot there are called directly.
Registers Mouse(std::uint16_t function, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    return platform::CallMouseDriver(Registers{function, 0, cx, dx});
}

// ---- screen ----

TEST_F(SimulatedPcTest, PrintingWrapsPastTheLastColumnAsDosDoesButNeverScrolls) {
    platform::SetTextMode();
    platform::Locate(3, 78);
    platform::PrintText("abcd");
    EXPECT_EQ(pc.screen.text(3, 78, 3), "abc");
    EXPECT_EQ(pc.screen.line(4), "d");
    // Only "d" went past column 80; "a" to "c" fill columns 78 to 80. The count is of such writes,
    // not of rows.
    EXPECT_EQ(pc.offScreenWrites, 1);

    // A line that ends in the last column has already moved on a row.
    platform::Locate(6, 78);
    platform::PrintLine("abc");
    EXPECT_EQ(pc.cursorRow, 8);
    EXPECT_EQ(pc.offScreenWrites, 1);

    platform::Locate(25, 79);
    platform::PrintText("xyz");
    // On the last row the wrap returns to column 1 of the same row: "x" and "y" take columns 79
    // and 80, and "z" lands at the start of row 25.
    EXPECT_EQ(pc.screen.text(25, 1, 1), "z");
    EXPECT_EQ(pc.cursorRow, 25);
    EXPECT_EQ(pc.offScreenWrites, 2);

    platform::Locate(25, 1);
    platform::PrintLine("first");
    platform::PrintLine("2nd");
    // Each line end on row 25 goes back to its first column, so "2nd" covers "fir" and leaves the
    // "st" of "first".
    EXPECT_EQ(pc.screen.text(25, 1, 5), "2ndst");
    EXPECT_EQ(pc.screen.line(24), "");
    EXPECT_EQ(pc.cursorRow, 25);
}

TEST_F(SimulatedPcTest, LocateOffTheScreenOfTheModeIsCountedAndClamped) {
    struct Case {
        bool graphics;
        int row, column;
        int rowThere, columnThere;
        int counted;
    };
    // Text mode has 25 rows and graphics mode 30, both with 80 columns. Row 31 with column 81 is
    // wrong twice but counts once, because the count is per call.
    for (const Case& c : {Case{false, 25, 80, 25, 80, 0}, Case{false, 26, 1, 25, 1, 1},
                          Case{true, 30, 80, 30, 80, 0}, Case{true, 31, 81, 30, 80, 1},
                          Case{true, 0, 0, 1, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
        c.graphics ? platform::SetGraphicsMode() : platform::SetTextMode();
        // The counter runs on through the cases, so only the difference belongs to this one.
        int before = pc.offScreenWrites;
        platform::Locate(c.row, c.column);
        platform::PrintText("x");
        EXPECT_EQ(pc.screen.at(c.rowThere, c.columnThere).character, 'x');
        EXPECT_EQ(pc.offScreenWrites - before, c.counted);
    }
}

TEST_F(SimulatedPcTest, ControlCodesTakeOneCellEachInTheCurrentColour) {
    platform::SetGraphicsMode();
    platform::SetColour(14);
    platform::Locate(5, 10);
    // The explicit length keeps the zero byte and what follows it in the view.
    constexpr std::string_view kCodes("\x0D\x0A\x00\x08\xFF", 5);
    platform::PrintText(kCodes);
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        EXPECT_EQ(pc.screen.at(5, 10 + static_cast<int>(i)),
                  (Cell{static_cast<std::uint8_t>(kCodes[i]), 14}));
    }
    EXPECT_EQ(pc.cursorRow, 5);
    // Five codes from column 10 end at column 15: carriage return, line feed and backspace move
    // the cursor on by one cell like any letter.
    EXPECT_EQ(pc.cursorColumn, 15);
}

TEST_F(SimulatedPcTest, ModeSetsClearHomeAndKeepTheColourAndTheBiosFollows) {
    platform::SetColour(13);
    platform::SetGraphicsMode();
    // The "mode" snapshot is taken before the mode set clears the screen, so it still shows the
    // startup line.
    EXPECT_EQ(ScreenAt("mode").line(1), "C:\\>TESSMORA");
    EXPECT_EQ(pc.screen.line(1), "");
    platform::PrintText("g");
    EXPECT_EQ(pc.screen.at(1, 1), (Cell{'g', 13}));
    // The BIOS keeps the number of rows less one at this place: 29 for 30 rows, and 24 for 25
    // further down.
    EXPECT_EQ(platform::BiosDataByte(0x84), 29);
    // Function 0Fh returns the columns in AH and the mode in AL: 50h is 80 columns, 12h the
    // graphics mode. Text mode gives 5003h.
    EXPECT_EQ(platform::CallVideoBios(Registers{0x0F00}).ax, 0x5012);

    platform::SetTextMode();
    EXPECT_EQ(pc.screen.rows, 25);
    EXPECT_EQ(platform::BiosDataByte(0x84), 24);
    EXPECT_EQ(platform::CallVideoBios(Registers{0x0F00}).ax, 0x5003);

    platform::Locate(7, 7);
    platform::PrintText("t");
    platform::ClearScreen();
    EXPECT_EQ(ScreenAt("clear").at(7, 7), (Cell{'t', 13}));
    // A cleared cell has colour 0, although the printing colour is still 13.
    EXPECT_EQ(pc.screen.at(7, 7), (Cell{' ', 0}));
    EXPECT_EQ(pc.cursorRow, 1);
    EXPECT_EQ(pc.cursorColumn, 1);
}

// ---- keyboard, clock, deadline ----

TEST_F(SimulatedPcTest, KeysBecomeReadableWhenTheClockReachesThemOneAPoll) {
    pc.TypeKeys(pc.clock + 3, "ab");
    pc.PressExtendedKey(pc.clock + 8, 83);
    std::string polled;
    for (int poll = 0; poll < 10; ++poll) {
        polled += "[" + std::string(platform::PollKey().view()) + "]";
    }
    // A poll looks for a key at the current time and then lets a hundredth pass, so the key due at
    // +3 comes with the fourth poll. "b" is due at the same moment but waits for the next poll,
    // since one poll takes one key. The extended key arrives as a zero byte and its code, 83,
    // which is "S".
    EXPECT_EQ(polled, "[][][][a][b][][][][\0S][]"s);
}

TEST_F(SimulatedPcTest, KeysTypedApartComeDueApart) {
    pc.TypeKeys(pc.clock + 1, "ab", 3);
    std::string polled;
    for (int poll = 0; poll < 6; ++poll) {
        polled += "[" + std::string(platform::PollKey().view()) + "]";
    }
    // The gap of 3 makes the keys due at +1 and +4, which the second and fifth polls see.
    EXPECT_EQ(polled, "[][a][][][b][]");
}

TEST_F(SimulatedPcTest, TheKeyBufferHoldsFifteenKeysAndLosesTheRest) {
    pc.TypeKeys(pc.clock, "abcdefghijklmnopqrst");
    // Clock reads let the keys arrive without taking any out, so the buffer fills up.
    for (int tick = 0; tick < 30; ++tick) platform::ClockHundredths();
    std::string polled(platform::PollKey().view());
    pc.PressExtendedKey(pc.clock, 83);  // room again once one has been read
    for (int poll = 0; poll < 16; ++poll) polled += std::string(platform::PollKey().view());
    EXPECT_EQ(polled, "abcdefghijklmno\0S"s);
    // Twenty keys were typed and fifteen fit, so "p" to "t" are lost. The extended key does not
    // count, because the poll that read "a" had made room for it.
    EXPECT_EQ(pc.KeysLost(), 5);
}

TEST_F(SimulatedPcTest, ScheduledTimesCountFromTodaysMidnight) {
    pc.SetClock(kDay - 2);
    pc.TypeKeys(kDay + 1, "n");    // one hundredth after midnight
    pc.TypeKeys(kDay - 500, "j");  // already passed: at once
    EXPECT_EQ(platform::PollKey().view(), "j");
    EXPECT_TRUE(platform::PollKey().empty());
    EXPECT_TRUE(platform::PollKey().empty());
    // The polls take place at kDay - 2, kDay - 1, 0 and 1. A scheduled time of kDay + 1 means 1 on
    // the next day, which the fourth poll reaches.
    EXPECT_EQ(platform::PollKey().view(), "n");
    EXPECT_EQ(pc.clock, 2u);
}

TEST_F(SimulatedPcTest, ClockReadsKeyPollsAndMouseCallsEachTakeAHundredth) {
    std::uint32_t start = platform::ClockHundredths();
    platform::PollKey();
    Mouse(3);
    // A read returns the time before its own hundredth passes. The first read, the poll and the
    // mouse call add one each, so the second read sees start + 3.
    EXPECT_EQ(platform::ClockHundredths(), start + 3);
}

TEST_F(SimulatedPcTest, MidnightStartsTheClockAgainAndMovesTheDateOn) {
    struct Case {
        int day, month, year;
        const char* nextDay;
    };
    // The February cases cover the leap year rule: 2028 and 2000 have a 29th, while 2027 and 2100
    // do not, 2100 being divisible by 100 but not by 400.
    for (const Case& c : {Case{12, 12, 2026, "12-13-2026"}, Case{30, 4, 2026, "05-01-2026"},
                          Case{31, 12, 2026, "01-01-2027"}, Case{28, 2, 2027, "03-01-2027"},
                          Case{28, 2, 2028, "02-29-2028"}, Case{28, 2, 2100, "03-01-2100"},
                          Case{28, 2, 2000, "02-29-2000"}}) {
        SCOPED_TRACE(c.nextDay);
        pc.day = c.day;
        pc.month = c.month;
        pc.year = c.year;
        pc.SetClock(kDay - 1);
        // This read still returns the day's last hundredth. Midnight passes as it ends, and the
        // date moves on with it.
        EXPECT_EQ(platform::ClockHundredths(), kDay - 1);
        EXPECT_EQ(platform::ClockHundredths(), 0u);
        EXPECT_EQ(Text(platform::DateAndTimeText().dateText), c.nextDay);
    }
}

TEST_F(SimulatedPcTest, TimeTextRoundsTheSecondsAndStaysInItsDay) {
    struct Case {
        std::uint32_t clock;
        const char* time;
    };
    // Halves round up: 5,949 is 59.49 seconds and stays at 59, while 5,950 becomes a full minute.
    // From kDay - 50 on, rounding would give 24:00:00, so the text is held at 23:59:59 and the
    // date does not change.
    for (const Case& c :
         {Case{0, "00:00:00"}, Case{49, "00:00:00"}, Case{50, "00:00:01"}, Case{5'949, "00:00:59"},
          Case{5'950, "00:01:00"}, Case{359'950, "01:00:00"}, Case{4'679'999, "13:00:00"},
          Case{kDay - 51, "23:59:59"}, Case{kDay - 50, "23:59:59"}, Case{kDay - 1, "23:59:59"}}) {
        SCOPED_TRACE(c.clock);
        pc.SetClock(c.clock);
        const platform::DateAndTime now = platform::DateAndTimeText();
        EXPECT_EQ(Text(now.timeText), c.time);
        EXPECT_EQ(Text(now.dateText), "12-12-2026");
    }
}

TEST_F(SimulatedPcTest, TheDeadlineCountsElapsedTimeAcrossMidnight) {
    pc.SetClock(kDay - 5);
    // The deadline is measured in elapsed, which does not go back to 0 at midnight as the clock
    // does. Ten reads use it up, and the eleventh throws.
    pc.deadline = pc.elapsed + 10;
    for (int read = 0; read < 10; ++read) platform::ClockHundredths();
    EXPECT_EQ(pc.clock, 5u);
    EXPECT_THROW(platform::ClockHundredths(), sim::Stuck);
}

TEST_F(SimulatedPcTest, WaitingForAKeyThatNeverComesEndsStuckWithinAnHour) {
    EXPECT_THROW(
        {
            while (platform::PollKey().empty()) {
            }
        },
        sim::Stuck);
    // An hour is 360,000 hundredths, and the call that goes past it throws. An endless wait in a
    // test therefore ends as an exception and does not hang.
    EXPECT_EQ(pc.elapsed, 360'001u);
}

// ---- mouse driver ----

TEST_F(SimulatedPcTest, TheMouseWindowKeepsEveryPointerPositionInside) {
    // Function 7 sets the horizontal limits from CX and DX, function 8 the vertical ones. The
    // smaller value becomes the minimum whichever register holds it.
    Mouse(7, 584, 32);  // given the wrong way round
    Mouse(8, 168, 24);
    EXPECT_EQ(pc.mouse.minX, 32);
    EXPECT_EQ(pc.mouse.maxX, 584);
    EXPECT_EQ(pc.mouse.y, 168);  // brought in from the centre

    // Function 4 moves the pointer. The asked position 0,0 lies outside the window and becomes its
    // nearest corner, 32,24.
    Mouse(4, 0, 0);
    Registers state = Mouse(3);
    EXPECT_EQ(state.cx, 32);
    EXPECT_EQ(state.dx, 24);

    pc.mouse.extraButtonBits = 0x18;
    pc.MoveMouse(pc.clock, 1000, -7, 2);
    state = Mouse(3);
    // The right button is bit value 2, and the extra bits 18h are reported along with it. A caller
    // that compares BX as a whole would not recognise the button.
    EXPECT_EQ(state.bx, 0x1A);
    EXPECT_EQ(state.cx, 584);
    EXPECT_EQ(state.dx, 24);

    Mouse(1);
    // The reset answers FFFFh for an installed driver and 2 for its buttons. It hides the pointer
    // shown just before and lifts the window, so 639,479 is reachable below.
    Registers reset = Mouse(0);
    EXPECT_EQ(reset.ax, 0xFFFF);
    EXPECT_EQ(reset.bx, 2);
    EXPECT_FALSE(pc.mouse.Visible());
    pc.MoveMouse(pc.clock, 639, 479, 0);
    state = Mouse(3);
    EXPECT_EQ(state.cx, 639);
    EXPECT_EQ(state.dx, 479);
    // The eight are the calls of functions 7, 8, 4, 3, 3, 1, 0 and 3. Moving the mouse is not a
    // call.
    EXPECT_EQ(pc.mouse.calls, 8u);
}

TEST_F(SimulatedPcTest, AClickHoldsTheButtonDownForItsTime) {
    pc.Click(pc.clock + 2, 100, 50, 5);
    std::string seen;
    for (int poll = 0; poll < 10; ++poll) seen += Mouse(3).bx == 1 ? '1' : '0';
    // The button goes down at +2 and is held for 5, so the polls at +2 to +6 see it.
    EXPECT_EQ(seen, "0011111000");
    EXPECT_EQ(pc.mouse.x, 100);
    EXPECT_EQ(pc.mouse.y, 50);
}

TEST_F(SimulatedPcTest, FunctionFiveCountsEachButtonsPressesSinceItWasLastAsked) {
    auto presses = [](std::uint16_t button) {
        return platform::CallMouseDriver(Registers{5, button});
    };
    Mouse(7, 32, 584);
    // With a hold time of 0 the button goes down and up within the same hundredth. A state poll
    // misses that, but the press counter does not.
    pc.Click(pc.clock, 100, 50, 0);          // too short for function 3
    pc.MoveMouse(pc.clock + 1, 210, 70, 1);  // held
    pc.MoveMouse(pc.clock + 2, 300, 80, 3);  // still held, and the right one too
    pc.MoveMouse(pc.clock + 3, 310, 90, 0);  // both let go: no press
    pc.Click(pc.clock + 4, 700, 60, 0);      // outside the window
    // Six hundredths let every event up to +4 happen before the presses are asked for.
    for (int tick = 0; tick < 6; ++tick) platform::ClockHundredths();
    pc.MoveMouse(pc.clock, 320, 100, 4);

    Registers left = presses(0);
    EXPECT_EQ(left.ax, 4);  // the buttons down now
    // The three presses are the click at 100, the press at 210 and the click at 700. The move to
    // 300 has the button still down and adds none. The position returned is that of the last
    // press, with 700 held to the window's 584.
    EXPECT_EQ(left.bx, 3);
    EXPECT_EQ(left.cx, 584);  // where the pointer was held
    EXPECT_EQ(left.dx, 60);
    EXPECT_EQ(presses(0).bx, 0) << "the count starts again";
    Registers right = presses(1);
    EXPECT_EQ(right.bx, 1);
    EXPECT_EQ(right.cx, 300);
    EXPECT_EQ(right.dx, 80);
    Registers middle = presses(2);
    EXPECT_EQ(middle.bx, 1);
    EXPECT_EQ(middle.cx, 320);

    pc.Click(pc.clock, 100, 50, 0);
    Mouse(0);
    EXPECT_EQ(presses(0).bx, 0) << "a reset forgets the presses";
    // The simulated driver knows buttons 0 to 2 and treats another number as an error of the
    // caller.
    EXPECT_THROW(presses(3), std::logic_error);
}

TEST_F(SimulatedPcTest, PointerShapeTakesTheHotSpotAndSixtyFourMaskBytes) {
    std::array<std::uint8_t, 65> masks{};
    // The values 1 to 65 give every byte a number of its own, so a copy that is shifted or has
    // bytes exchanged is noticed.
    for (std::size_t i = 0; i < masks.size(); ++i) masks[i] = static_cast<std::uint8_t>(i + 1);
    // The hot spot goes in BX and CX, and the masks are passed by the separate pointer.
    platform::CallMouseDriver(Registers{9, 3, 4, 0}, masks.data());
    EXPECT_EQ(pc.mouse.hotX, 3);
    EXPECT_EQ(pc.mouse.hotY, 4);
    EXPECT_TRUE(std::equal(pc.mouse.masks.begin(), pc.mouse.masks.end(), masks.begin()));
    EXPECT_TRUE(pc.mouse.shapeSet);
}

TEST_F(SimulatedPcTest, WithoutADriverTheVectorOffsetIsZeroAndACallIsAFault) {
    EXPECT_NE(platform::InterruptVectorOffset(0x33), 0);
    pc.mouse.installed = false;
    // The segment stays nonzero while the offset is 0, so the vector as a whole does not look
    // empty. Only the offset tells that no driver is there.
    pc.mouse.vectorSegment = 0xF000;
    EXPECT_EQ(platform::InterruptVectorOffset(0x33), 0);
    EXPECT_THROW(Mouse(0), std::logic_error);
}

// ---- display adapter ----

TEST_F(SimulatedPcTest, StatusBit7FirstDiffersOnTheReadAfterToggleAfterReads) {
    pc.adapter = DisplayAdapter::Hercules();
    pc.adapter.toggleAfterReads = 32'768;
    int first = platform::ReadPort(kStatusPort) & 0x80;
    // Counts the reads that equal the first one. The bound of 40,000 ends the loop if the bit does
    // not change.
    int unchanged = 0;
    while ((platform::ReadPort(kStatusPort) & 0x80) == first && unchanged < 40'000) ++unchanged;
    EXPECT_EQ(unchanged, 32'767);
    // The first read, 32,767 equal ones and the one that differs make 32,769. A detection loop
    // that stops after 32,768 reads in all would miss this change.
    EXPECT_EQ(pc.adapter.portReads, 32'769u);

    pc.adapter = DisplayAdapter::Mda();
    for (int read = 0; read < 100; ++read) EXPECT_EQ(platform::ReadPort(kStatusPort) & 0x80, 0);
    // On a monochrome adapter the status port is 3BAh. Reading the colour adapters' port is
    // treated as an error.
    EXPECT_THROW(platform::ReadPort(0x3DA), std::logic_error);
}

TEST_F(SimulatedPcTest, AdapterPresetsAnswerAsMeasuredOnTheMachineTypes) {
    struct Case {
        const char* name;
        DisplayAdapter adapter;
        std::uint8_t crtc;
        std::uint16_t combinationAx, combinationBx;  // after AX=1A00h, BX=FFFFh
        std::uint16_t egaBx, egaCx;                  // after AH=12h, BX=FF10h, CX=FFFFh
    };
    // The expected CRTC byte is the low half of the port address, B4h for 3B4h and D4h for 3D4h.
    // Adapters that do not know a function leave the registers as they were, so the FFh bytes
    // passed in come back unchanged and show that no answer was given.
    for (const Case& c : {
             Case{"hercules", DisplayAdapter::Hercules(), 0xB4, 0x1A00, 0xFFFF, 0xFF10, 0xFFFF},
             Case{"cga", DisplayAdapter::Cga(), 0xD4, 0x1A00, 0xFFFF, 0xFF10, 0xFFFF},
             Case{"ega", DisplayAdapter::Ega(false, 0x09), 0xD4, 0x1A00, 0xFFFF, 0x0003, 0x0009},
             Case{"vga", DisplayAdapter::Vga(true, false), 0xD4, 0x1A1A, 0x0008, 0x0003, 0x0009},
             Case{"vga mono", DisplayAdapter::Vga(false, true), 0xB4, 0x1A1A, 0x0007, 0x0103,
                  0x0009},
             Case{"mcga mono", DisplayAdapter::Mcga(false), 0xD4, 0x1A1A, 0x000B, 0xFF10, 0xFFFF},
         }) {
        SCOPED_TRACE(c.name);
        pc.adapter = c.adapter;
        EXPECT_EQ(platform::BiosDataByte(0x63), c.crtc);
        Registers combination = platform::CallVideoBios(Registers{0x1A00, 0xFFFF});
        EXPECT_EQ(combination.ax, c.combinationAx);
        EXPECT_EQ(combination.bx, c.combinationBx);
        Registers ega = platform::CallVideoBios(Registers{0x1200, 0xFF10, 0xFFFF});
        EXPECT_EQ(ega.bx, c.egaBx);
        EXPECT_EQ(ega.cx, c.egaCx);
        // Assigning the adapter replaces its counters too, so the counts cover just this case's
        // calls.
        EXPECT_EQ(pc.adapter.videoBiosCalls, 2u);
        EXPECT_EQ(pc.adapter.biosDataReads, 1u);
    }
}

// ---- memory and the child program ----

TEST_F(SimulatedPcTest, DosWritesOnlyTheTenKilobytesAboveTheShrunkenBlock) {
    pc.launcherOccupied = 0x7001;
    // The launcher starts at segment 0800h, address 8000h. Adding 7001h gives F001h, which the
    // next paragraph boundary takes to F010h.
    const std::uint32_t blockEnd = 0xF010;  // rounded up to a paragraph
    const std::uint32_t low = 0xE000, high = 0x30000;
    std::fill(pc.memory.begin() + low, pc.memory.begin() + high, 0xEE);
    // Counts the bytes that no longer hold the fill value. A byte that was overwritten with EEh by
    // chance goes uncounted.
    auto changed = [&](std::uint32_t from, std::uint32_t to) {
        return std::count_if(pc.memory.begin() + from, pc.memory.begin() + to,
                             [](std::uint8_t byte) { return byte != 0xEE; });
    };
    sim::ChildContext seen;
    pc.game = [&](sim::ChildContext& context) {
        seen = context;
        EXPECT_EQ(changed(low, blockEnd), 0);
        EXPECT_GT(changed(blockEnd, blockEnd + 16), 0);
        // At least nine tenths are asked for, because some written bytes may equal the fill. The
        // checks of the first and the last paragraph fix where the 2800h bytes begin and end.
        EXPECT_GT(changed(blockEnd, blockEnd + 0x2800), 0x2800 * 9 / 10);
        EXPECT_GT(changed(blockEnd + 0x27F0, blockEnd + 0x2800), 0);
        EXPECT_EQ(changed(blockEnd + 0x2800, high), 0);
    };
    platform::RunProgram("fruxolin.exe", {});

    EXPECT_EQ(seen.launcherBlockEnd, blockEnd);
    // 1,344 bytes is 84 paragraphs between the block and the game when the interpreter starts it.
    // Started directly, the game loads only 208 bytes above the block.
    EXPECT_EQ(seen.loadAddress, blockEnd + 1'344);
    EXPECT_EQ(seen.memory, pc.memory.data());
    // DOS's bookkeeping lies in the launcher's transient part, which is read
    // back over it.
    EXPECT_EQ(changed(low, high), 0);
}

TEST_F(SimulatedPcTest, ACallThroughAVectorIntoTheLaunchersMemoryRunsNoHandler) {
    struct Case {
        std::uint8_t vector;
        std::function<void()> call;
    };
    // Each call is one that goes through the vector beside it. The last two first schedule a key
    // or a mouse movement, since those vectors are used by the event and not by the poll itself.
    const Case cases[] = {
        {0x08, [] { platform::ClockHundredths(); }},
        {0x1C, [] { platform::ClockHundredths(); }},
        {0x21, [] { platform::DateAndTimeText(); }},
        {0x10, [] { platform::CallVideoBios({.ax = 0x0F00}); }},
        {0x16, [] { platform::PollKey(); }},
        {0x33, [] { Mouse(3); }},
        {0x09, [this] { pc.TypeKeys(pc.clock, "x"), platform::PollKey(); }},
        {0x74, [this] { pc.MoveMouse(pc.clock, pc.mouse.x + 1, 10, 0), platform::PollKey(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int{c.vector});
        pc.Reset();
        // The same call has to succeed with the vectors as reset, which shows that the error below
        // comes from the changed vector.
        EXPECT_NO_THROW(c.call());
        // Points the vector into the launcher's own memory, where no handler stands. The Reset at
        // the start of the next case takes it away again.
        pc.SetVector(c.vector, pc.launcherSegment, 0x0200);
        EXPECT_THROW(c.call(), std::logic_error);
    }
    // The event handler runs at the events of its mask only.
    pc.Reset();
    pc.mouse.eventMask = 0x02;  // the left button going down
    pc.mouse.eventHandler = pc.launcherSegment * 16u + 0x0200;
    // Movement alone is not in the mask, so the bad handler address does no harm yet. The next
    // event presses the left button and reaches it.
    pc.MoveMouse(pc.clock, 10, 10, 0);
    EXPECT_NO_THROW(platform::PollKey());
    pc.MoveMouse(pc.clock, 10, 10, 1);
    EXPECT_THROW(platform::PollKey(), std::logic_error);
}

TEST_F(SimulatedPcTest, AfterAGameEveryVectorItLeftInTheMemoryItHeldIsPutBack) {
    constexpr std::uint32_t kResident = 0x90000;
    struct Case {
        const char* where;
        std::uint8_t vector;
        std::function<std::uint32_t(const sim::ChildContext&)> target;  // linear, a paragraph
        // True for a vector that points into memory the game held and that the launcher itself
        // uses. Vector 60h fails the second condition, and the resident program's 33h fails the
        // first because that memory stays in use.
        bool putBack;
    };
    const Case cases[] = {
        {"the game's image", 0x09, [](auto& child) { return child.loadAddress + 0x100; }, true},
        {"right above the launcher's block", 0x1C,
         [](auto& child) { return child.launcherBlockEnd; }, true},
        {"the last paragraph below 640 KiB", 0x21, [](auto&) { return 655'360u - 16; }, true},
        {"the launcher's resident part", 0x2F,
         [](auto& child) { return child.launcherBlockEnd - 16; }, false},
        {"below the launcher: DOS and drivers", 0x28, [](auto&) { return 0x0700u; }, false},
        {"the BIOS", 0x10, [](auto&) { return 0xF1230u; }, false},
        {"a program the game left resident (33h)", 0x33, [](auto&) { return kResident + 16; },
         false},
        {"a vector the launcher calls nothing through", 0x60,
         [](auto& child) { return child.loadAddress + 0x100; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        pc.Reset();
        // Taken before the game runs, since this is the address that must be back afterwards.
        const std::uint32_t before = pc.VectorAddress(c.vector);
        std::uint32_t left = 0;
        pc.game = [&](sim::ChildContext& child) {
            left = c.target(child);
            // Kept by DOS from the game's memory, high above the launcher.
            if (c.vector == 0x33) pc.residentProgramAt = kResident;
            // The vector is set as segment left / 16 with offset 0, which is exact only for a
            // multiple of 16. The targets therefore have to be paragraph addresses.
            pc.SetVector(c.vector, static_cast<std::uint16_t>(left / 16), 0);
            // The game also leaves a mouse event handler in its own memory. That memory is no
            // longer its own after the return, so the mask has to be emptied whatever the vectors
            // hold.
            pc.mouse.eventMask = 0x7F;
            pc.mouse.eventHandler = child.loadAddress + 0x100;
        };
        platform::RunProgram("fruxolin.exe", {});
        EXPECT_EQ(pc.VectorAddress(c.vector), c.putBack ? before : left);
        EXPECT_EQ(pc.mouse.eventMask, 0);
        // Function 0Ch with an empty mask switches the handler off. It must be the last call in
        // the log.
        EXPECT_EQ(pc.CallsAfterLast("mouse 0C bx=0 cx=0 dx=0").size(), 0u);
    }
}

TEST_F(SimulatedPcTest, TheTransientPartIsTheChildsWhileItRunsAndReadBackAfterIt) {
    const std::uint32_t blockEnd = pc.OccupiedEnd();
    const std::uint32_t transientEnd = blockEnd + pc.launcherTransient;
    for (std::uint32_t a = pc.launcherSegment * 16u; a < transientEnd + 0x100; ++a) {
        // Neighbouring bytes differ by 7, so a read-back from the wrong place or of the wrong
        // length shows up. The pattern goes 100h bytes past the transient part.
        pc.memory[a] = static_cast<std::uint8_t>(a * 7);
    }
    const std::vector<std::uint8_t> before(pc.memory.begin(), pc.memory.begin() + transientEnd);
    pc.game = [&](sim::ChildContext& child) {
        // The child overwrites everything from the end of the shrunken block to 640 KiB, the
        // launcher's transient part included.
        std::fill(child.memory + blockEnd, child.memory + 655'360, 0xC3);
    };
    platform::RunProgram("fruxolin.exe", {});

    // The comparison runs from address 0, so it also covers what lies below the launcher.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), pc.memory.begin()));
    EXPECT_EQ(pc.memory[transientEnd], 0xC3) << "above the transient part, the child's bytes stay";
    EXPECT_EQ(pc.memory[655'359], 0xC3);
}

TEST_F(SimulatedPcTest, TheLentMemoryHoldsGarbageFromTheChildsStartOn) {
    std::array<std::uint8_t, 64> lent;
    lent.fill(0x5A);
    const std::array<std::uint8_t, 64> before = lent;
    std::array<std::uint8_t, 64> seen{};
    // Copies the lent bytes while the child runs, which allows the state during the run to be
    // compared with the state after it.
    pc.game = [&](sim::ChildContext&) { seen = lent; };
    platform::RunProgram("fruxolin.exe", std::as_writable_bytes(std::span(lent)));

    EXPECT_NE(seen, before) << "the child finds garbage there";
    EXPECT_EQ(lent, seen) << "and the launcher gets nothing of its own back";
    // A constant fill would give a set of size 1.
    EXPECT_GT(std::set<std::uint8_t>(lent.begin(), lent.end()).size(), 1u) << "not a plain fill";
}

TEST_F(SimulatedPcTest, FillMemoryWritesOnlyMemoryTheLauncherHolds) {
    struct Case {
        std::uint16_t segment, offset, count;
        std::uint32_t written;  // from the first byte
    };
    // The launcher's PSP is at 0800h; it holds up to 640 KiB.
    for (const Case& c : {Case{0x0800, 0, 16, 16}, Case{0x9FFF, 0, 16, 16}, Case{0x9FFF, 1, 16, 15},
                          Case{0xA000, 0, 16, 0}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.segment << ":" << c.offset);
        const auto first = pc.memory.begin() + c.segment * 16 + c.offset;
        std::fill(first, first + c.count, 0xEE);
        platform::FillMemory(c.segment, c.offset, c.count, 0x5A);
        EXPECT_EQ(std::count(first, first + c.count, 0x5A), c.written);
        EXPECT_EQ(std::count(first + c.written, first + c.count, 0xEE), c.count - c.written);
    }
    // 07FF:000F is address 7FFFh, one byte below the launcher's PSP. Memory below the launcher is
    // an error, unlike memory above it.
    EXPECT_THROW(platform::FillMemory(0x07FF, 0x000F, 2, 0x5A), std::logic_error);
    // FFF0h + 20h goes past 64 KiB, so the offset would wrap to the start of the segment.
    EXPECT_THROW(platform::FillMemory(0x1000, 0xFFF0, 0x20, 0x5A), std::logic_error);

    // While the game runs, the launcher holds only its shrunken block.
    const auto blockEndSegment = static_cast<std::uint16_t>(pc.OccupiedEnd() / 16);
    pc.game = [&](sim::ChildContext& child) {
        child.memory[blockEndSegment * 16] = 0xEE;
        // Seventeen bytes from the last paragraph of the block: sixteen fit, and the seventeenth
        // would be the first byte of the child's memory.
        platform::FillMemory(blockEndSegment - 1, 0, 17, 0);
        EXPECT_EQ(child.memory[blockEndSegment * 16 - 1], 0);
        EXPECT_EQ(child.memory[blockEndSegment * 16], 0xEE);
    };
    platform::RunProgram("fruxolin.exe", {});
}

TEST_F(SimulatedPcTest, GameChildrenLeaveMarkerAndDigitsWhereTheWindowSeesThem) {
    // Window position p holds the byte at ScanBase + 48,252 + p.
    auto window = [&](int position, int length) {
        std::uint32_t start = platform::KeptMemoryEnd() + 48'252 + position;
        return std::string(pc.memory.begin() + start, pc.memory.begin() + start + length);
    };
    pc.game = sim::GameLeavingScore(4'096);
    platform::RunProgram("fruxolin.exe", {});
    EXPECT_EQ(window(6'001, 5), "BWAWA");
    // The digits of 004096 stand as values, not as characters, 7,695 positions behind the marker
    // at 6,001.
    EXPECT_EQ(window(6'001 + 7'695, 6), "\0\0\4\0\x09\6"s);

    pc.launcherOccupied = 0x7009;  // a ScanBase off the paragraph grid
    pc.game = sim::GameLeavingBytesAt(12'300, {9, 8, 7, 6, 5, 4});
    platform::RunProgram("fruxolin.exe", {});
    EXPECT_EQ(window(12'300, 5), "BWAWA");
    EXPECT_EQ(window(19'995, 6), "\x09\x08\x07\x06\x05\x04");
}

TEST_F(SimulatedPcTest, AMissingGameIsReportedByTheInterpreterOnANewLine) {
    platform::SetTextMode();
    platform::SetColour(13);
    platform::PrintText("abc");
    platform::RunProgram("fruxolin.exe", {});
    EXPECT_EQ(pc.screen.line(2), "Illegal command: FRUXOLIN.EXE.");
    // The interpreter prints in colour 7, whatever colour the launcher had set.
    EXPECT_EQ(pc.screen.colour(2, 1), 7);

    pc.game = sim::GameLeavingNothing();
    platform::RunProgram("fruxolin.com", {});
    EXPECT_EQ(pc.screen.line(3), "Illegal command: FRUXOLIN.COM.");
    // Both starts count, although neither found a program to run.
    EXPECT_EQ(pc.gamesRun, 2);
}

TEST_F(SimulatedPcTest, StartedItselfTheGameRunsWithoutTheInterpreter) {
    // Makes the interpreter impossible to load. A start that still went through it would end the
    // run and not reach the checks.
    pc.runProgramFails = true;
    sim::ChildContext seen;
    pc.game = [&](sim::ChildContext& context) { seen = context; };
    platform::RunProgram("fruxolin.exe", {}, platform::ProgramStart::Itself);
    EXPECT_EQ(pc.gamesRun, 1);
    EXPECT_EQ(pc.interpreterRuns, 0);
    EXPECT_EQ(seen.launcherBlockEnd, pc.OccupiedEnd());
    EXPECT_EQ(seen.loadAddress, pc.OccupiedEnd() + 208);
}

// What each interpreter does to a window filled before it runs, alone and
// with the game, and whether the game's score survives it.
TEST_F(SimulatedPcTest, InterpretersLieOverTheWindowAsTheyWereMeasured) {
    using Interpreter = sim::Pc::Interpreter;
    struct Case {
        const char* name;
        Interpreter interpreter;
        // Compared with a tolerance of one hundredth: 200 bytes for 20,000, and by integer
        // division 0 for the small values, which must be exact. Random bytes equal the fill about
        // once in 256, some 78 times in the window.
        int changedAlone;  // of the window's 20,000 bytes, by a run that starts nothing
        bool scoreArrives;
    };
    constexpr std::uint32_t kWindowAbove = 48'253;
    for (const Case& c : {Case{"outside memory", Interpreter::OutsideMemory, 0, true},
                          Case{"small resident", Interpreter::SmallResident, 4, true},
                          Case{"loaded whole", Interpreter::LoadedWhole, 20'000, false},
                          Case{"swapped back", Interpreter::SwappedBack, 20'000, false}}) {
        SCOPED_TRACE(c.name);
        pc.Reset();
        pc.interpreter = c.interpreter;
        const auto window = pc.memory.begin() + pc.OccupiedEnd() + kWindowAbove;
        // The window is measured from the occupied end, 48,253 bytes up, and the fill shows which
        // of its bytes the interpreter touches.
        std::fill_n(window, 20'000, 0xA5);
        EXPECT_TRUE(platform::RunInterpreterAlone());
        // A byte of an image may happen to be the fill byte.
        EXPECT_NEAR(20'000 - std::count(window, window + 20'000, 0xA5), c.changedAlone,
                    c.changedAlone / 100);

        // The second run is made on the same memory, so what the first one left is still there
        // when the game puts down its score.
        pc.game = sim::GameLeavingScore(1234);
        platform::RunProgram("fruxolin.exe", {});
        EXPECT_EQ(std::search(window, window + 20'000, "BWAWA", "BWAWA" + 5) != window + 20'000,
                  c.scoreArrives);
        // One run alone and one with the game.
        EXPECT_EQ(pc.interpreterRuns, 2);
    }
}

// Nothing runs: no memory is given away, and nothing is read back, so a
// program file gone meanwhile does not matter yet.
TEST_F(SimulatedPcTest, StartedItselfAMissingGameGetsFreeComsLineAtTheCursor) {
    pc.programFile = sim::ProgramFile::Missing;
    const std::uint32_t blockEnd = pc.OccupiedEnd();
    // Covers the 2800h bytes that DOS writes over when it does start a program. They must all
    // still hold the fill at the end.
    std::fill_n(pc.memory.begin() + blockEnd, 0x2800, 0xEE);
    platform::SetTextMode();
    platform::Locate(3, 1);
    platform::RunProgram("fruxolin.exe", {}, platform::ProgramStart::Itself);

    EXPECT_EQ(pc.screen.line(3), "Bad command or filename - \"FRUXOLIN.EXE\".");
    EXPECT_EQ(pc.screen.colour(3, 1), 7);
    EXPECT_EQ(pc.cursorRow, 4);
    EXPECT_EQ(pc.cursorColumn, 1);
    EXPECT_EQ(std::count(pc.memory.begin() + blockEnd, pc.memory.begin() + blockEnd + 0x2800, 0xEE),
              0x2800);
    // A "failure" snapshot would mean that the launcher tried to read itself back from the missing
    // file.
    EXPECT_EQ(pc.FindSnapshot("failure"), nullptr);
}

TEST_F(SimulatedPcTest, ThePeekSnapshotShowsTheScreenAtTheFirstReadAfterEachGame) {
    platform::SetTextMode();
    for (int game = 0; game < 2; ++game) {
        platform::RunProgram("fruxolin.exe", {});
        platform::Locate(25, 60);
        platform::PrintText(game == 0 ? "first read" : "second read");
        platform::PeekByte(0x1000, 0);
        // Printed after the first read, so it must not show in the snapshot. The blank that ends
        // each expected text is where the mark would stand, and the second read of a round takes
        // no snapshot of its own.
        platform::PrintText("!");
        platform::PeekByte(0x1000, 1);
    }
    // The number picks the snapshot by occurrence, counted from 1: one for each of the two games.
    EXPECT_EQ(ScreenAt("peek", 1).text(25, 60, 11), "first read ");
    EXPECT_EQ(ScreenAt("peek", 2).text(25, 60, 12), "second read ");
    EXPECT_EQ(pc.FindSnapshot("peek", 3), nullptr);
    EXPECT_NE(pc.FindSnapshot("run", 2), nullptr);
}

TEST_F(SimulatedPcTest, APeekRangeRefusesEveryReadOutsideIt) {
    pc.memory[0x10005] = 0x42;
    // Both ends belong to the range, so offsets 5 and 6 can be read while 4 and 7 are refused.
    pc.peekRange = sim::Pc::AddressRange{0x10005, 0x10006};
    EXPECT_EQ(platform::PeekByte(0x1000, 5), 0x42);
    EXPECT_EQ(platform::PeekByte(0x1000, 6), 0);
    EXPECT_THROW(platform::PeekByte(0x1000, 4), std::logic_error);
    EXPECT_THROW(platform::PeekByte(0x1000, 7), std::logic_error);
}

TEST_F(SimulatedPcTest, ALauncherThatCannotTakeItsMemoryBackEndsWithItsMessage) {
    struct Case {
        const char* what;
        // Changes the program file or the memory while the launcher is shrunken. The fault
        // therefore shows only when the launcher wants its transient part back.
        std::function<void(sim::ChildContext&)> child;
        std::vector<std::string> lines;
    };
    const std::string hitAnyKey = "Hit any key to return to system";
    auto file = [&](sim::ProgramFile state) {
        return [this, state](sim::ChildContext&) { pc.programFile = state; };
    };
    const Case cases[] = {
        {"deleted or renamed",
         file(sim::ProgramFile::Missing),
         {"Program file not found", "C:\\TESSMORA.COM", hitAnyKey}},
        {"unreadable",
         file(sim::ProgramFile::Unreadable),
         {"Program file not readable", "C:\\TESSMORA.COM", hitAnyKey}},
        {"replaced",
         file(sim::ProgramFile::Changed),
         {"Program file changed", "C:\\TESSMORA.COM", hitAnyKey}},
        {"cut short",
         file(sim::ProgramFile::Short),
         {"Program file changed", "C:\\TESSMORA.COM", hitAnyKey}},
        {"whole, but its read ends early",
         file(sim::ProgramFile::ReadEndsEarly),
         {"Program file not readable", "C:\\TESSMORA.COM", hitAnyKey}},
        {"a program left resident right above the launcher",
         [this](sim::ChildContext& child) { pc.residentProgramAt = child.loadAddress - 16; },
         {"Not enough memory", hitAnyKey}},
        {"a program left resident one byte too low",
         [this](sim::ChildContext& child) {
             // The resident program takes the last byte of the transient part. One byte higher is
             // accepted, as the test of a resident program above that part shows.
             pc.residentProgramAt = child.launcherBlockEnd + pc.launcherTransient - 1;
         },
         {"Not enough memory", hitAnyKey}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pc.Reset();
        pc.game = c.child;
        platform::SetTextMode();
        platform::PrintText("left by the launcher");
        // Typed before the report shows: it must not end it.
        pc.TypeKeys(pc.clock, "x");
        // The report must still be waiting at this time, 500 hundredths on. The space typed then
        // is the key that may end it.
        const std::uint32_t keyAfter = pc.clock + 500;
        pc.TypeKeys(keyAfter, " ");
        EXPECT_EQ(sim::RunToEnd([] { platform::RunProgram("fruxolin.exe", {}); }), 0);

        const sim::Screen& report = ScreenAt("failure");
        // The report stands on the startup screen, not on the text screen the launcher had set,
        // and is printed in colour 7 from the first row.
        EXPECT_EQ(report.mode, sim::ScreenMode::Startup);
        for (std::size_t row = 0; row < c.lines.size(); ++row) {
            EXPECT_EQ(report.line(static_cast<int>(row) + 1), c.lines[row]);
            EXPECT_EQ(report.colour(static_cast<int>(row) + 1, 1), 7);
        }
        EXPECT_EQ(report.line(static_cast<int>(c.lines.size()) + 1), "");
        // An end before keyAfter would mean that the "x" typed ahead had been taken as the answer.
        EXPECT_GE(pc.FindSnapshot("end")->clock, keyAfter);
        // The message stays after the end, on the screen of the start.
        EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
        EXPECT_EQ(pc.screen.line(1), c.lines[0]);
    }
}

TEST_F(SimulatedPcTest, AProgramLeftResidentAboveTheTransientPartLimitsTheLaunchersBlock) {
    // The lowest address at which a resident program leaves the whole transient part free. From
    // here on the memory is no longer the launcher's.
    const std::uint32_t resident = pc.OccupiedEnd() + pc.launcherTransient;
    pc.game = [&](sim::ChildContext& child) {
        pc.residentProgramAt = resident;
        child.memory[resident] = 0xEE;
    };
    platform::RunProgram("fruxolin.exe", {});

    // Starts one paragraph below the resident program and asks for 32 bytes. The first 16 are
    // written and the rest is left out, because the block now ends there and not at 640 KiB.
    platform::FillMemory(static_cast<std::uint16_t>(resident / 16 - 1), 0, 32, 0);
    EXPECT_EQ(pc.memory[resident - 1], 0);
    EXPECT_EQ(pc.memory[resident], 0xEE);
}

TEST_F(SimulatedPcTest, FindInMemoryGivesTheFirstWholeOccurrenceAndRefusesARangeThatWraps) {
    const std::string_view bytes = "xBWBWAyBWA";
    std::copy(bytes.begin(), bytes.end(), pc.memory.begin() + 0x10005);
    struct Case {
        std::uint16_t offset, count;
        std::string_view wanted;
        // Counted from the offset the search starts at. When nothing is found it equals count,
        // which no real hit can do.
        std::uint16_t found;
    } const cases[] = {
        {5, 10, "BWA", 3}, {5, 10, "x", 0},  {9, 6, "BWA", 3}, {5, 10, "BWAz", 10},
        {5, 4, "BWA", 4},  {5, 6, "BWA", 3}, {5, 5, "BWA", 5}, {12, 3, "BWA", 0},
    };
    // From offset 5 the range reads xBWBWAyBWA. "BWA" starts at 3, after a false start at 1. With
    // a count of 5 only its first two letters lie inside the range, so the answer is 5, not found.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FindInMemory(0x1000, c.offset, c.count, c.wanted), c.found)
            << c.offset << " " << c.count << " " << c.wanted;
    }
    // FFF0h + 11h is 10001h, one more than a segment holds.
    EXPECT_THROW(platform::FindInMemory(0x1000, 0xFFF0, 0x11, "B"), std::logic_error);
}

// Every byte of the count is read, the value's after an other one too,
// and nothing outside it.
TEST_F(SimulatedPcTest, CountBytesCountsTheBytesThatHoldTheValue) {
    std::fill_n(pc.memory.begin() + 0x10005, 6, 0xA5);
    // The one other value sits at offset 8, in the middle of the six. Counting from 5 gives 5 of
    // 6, and a count that stopped at the first difference would give 3.
    pc.memory[0x10008] = 0xA4;
    pc.peekRange = sim::Pc::AddressRange{0x10005, 0x1000A};
    struct Case {
        std::uint16_t offset, count, holding;
    } const cases[] = {{5, 6, 5}, {5, 3, 3}, {8, 3, 2}, {8, 1, 0}, {9, 2, 2}, {5, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(platform::CountBytes(0x1000, c.offset, c.count, 0xA5), c.holding)
            << c.offset << " " << c.count;
    }
    // Offsets 9 to 11 go one past the end of the range, so this also proves that every byte asked
    // for is read.
    EXPECT_THROW(platform::CountBytes(0x1000, 9, 3, 0xA5), std::logic_error);
    EXPECT_THROW(platform::CountBytes(0x1000, 0xFFF0, 0x11, 0), std::logic_error);
}

TEST_F(SimulatedPcTest, FindInMemoryIsHeldToThePeekRangeAndTakesThePeekSnapshot) {
    pc.peekRange = sim::Pc::AddressRange{0x10005, 0x10009};
    pc.game = sim::GameLeavingNothing();
    platform::SetTextMode();
    platform::RunProgram("fruxolin.exe", {});
    platform::Locate(25, 60);
    platform::PrintText("read");
    platform::FindInMemory(0x1000, 5, 5, "B");
    platform::PrintText("!");
    // The fifth character is still blank, so the snapshot was taken at the search and before the
    // mark was printed.
    EXPECT_EQ(ScreenAt("peek").text(25, 60, 5), "read ");
    // This range starts one byte too low and the next one ends one byte too high. A search is
    // refused as soon as part of it lies outside.
    EXPECT_THROW(platform::FindInMemory(0x1000, 4, 2, "B"), std::logic_error);
    EXPECT_THROW(platform::FindInMemory(0x1000, 9, 2, "B"), std::logic_error);
}

TEST_F(SimulatedPcTest, AnInterpreterThatCannotBeLoadedEndsTheRunWithItsReport) {
    pc.runProgramFails = true;
    platform::SetGraphicsMode();
    pc.TypeKeys(pc.clock + 10, " ");
    // RunToEnd returns the program's exit code. It is 0 here although the run ended with a report.
    EXPECT_EQ(sim::RunToEnd([] { platform::RunProgram("fruxolin.exe", {}); }), 0);
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Command interpreter not found"));
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Hit any key to return to system"));
    EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
    EXPECT_EQ(pc.screen.line(1), "");
    // The "end" snapshot already has the startup mode, so the graphics mode is left before the
    // program ends and not by the ending itself.
    EXPECT_EQ(pc.FindSnapshot("end")->screen.mode, sim::ScreenMode::Startup);
}

TEST_F(SimulatedPcTest, TheFailureReportWaitsForAKeyPressedAfterItIsShown) {
    pc.runProgramFails = true;
    pc.TypeKeys(pc.clock, "xy");  // typed before the report stands there
    pc.TypeKeys(pc.clock + 500, " ");
    EXPECT_EQ(sim::RunToEnd([] { platform::RunProgram("fruxolin.exe", {}); }), 0);
    // The space is due 500 after the start and the report stands a little later than the start,
    // hence the slightly smaller 490.
    EXPECT_GE(pc.FindSnapshot("end")->clock, pc.FindSnapshot("failure")->clock + 490);

    pc.Reset();
    pc.runProgramFails = true;
    pc.TypeKeys(pc.clock, " ");
    // Shortens the wait to ten seconds. The only key was typed before the report, so it is thrown
    // away and nothing ends the wait.
    pc.deadline = pc.elapsed + 1'000;
    EXPECT_THROW(sim::RunToEnd([] { platform::RunProgram("fruxolin.exe", {}); }), sim::Stuck);
}

TEST_F(SimulatedPcTest, EndProgramLeavesAStartupScreenItDidNotChange) {
    platform::Locate(1, 1);
    platform::PrintLine("message");
    const sim::Screen before = pc.screen;
    EXPECT_EQ(sim::RunToEnd([] { platform::EndProgram(); }), 0);
    EXPECT_EQ(pc.screen.cells, before.cells);
    EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
    // No "mode" snapshot exists, so the end set no mode at all. A mode set would have cleared the
    // message.
    EXPECT_EQ(pc.FindSnapshot("mode"), nullptr);
    // RunToEnd insists that the program ends; an operation that merely returns is an error.
    EXPECT_THROW(sim::RunToEnd([] {}), std::logic_error);
}

TEST_F(SimulatedPcTest, EndProgramSetsTheStartupModeOnlyWhenTheModeNumberDiffers) {
    struct Case {
        const char* what;
        void (*setMode)();
        bool modeSet;
    } const cases[] = {
        {"text mode 03h, as at the start", platform::SetTextMode, false},
        {"graphics mode 12h", platform::SetGraphicsMode, true},
    };
    for (const Case& c : cases) {
        pc.Reset();
        c.setMode();
        platform::Locate(4, 2);
        platform::PrintText("left");
        EXPECT_EQ(sim::RunToEnd([] { platform::EndProgram(); }), 0) << c.what;
        // The case's own setMode takes the first "mode" snapshot, so a second one can only come
        // from EndProgram.
        EXPECT_EQ(pc.FindSnapshot("mode", 2) != nullptr, c.modeSet) << c.what;
        // A mode set clears the screen, so the text survives exactly when none was made.
        EXPECT_EQ(pc.screen.text(4, 2, 4) == "left", !c.modeSet) << c.what;
    }
}

TEST_F(SimulatedPcTest, TheVideoBiosReportsTheColumnsAndRowsItIsGiven) {
    platform::SetGraphicsMode();
    pc.biosColumns = 40;
    pc.biosRows = 50;
    // 28h is 40 columns. The two settings change only what the BIOS reports; the simulated screen
    // keeps its 30 rows.
    EXPECT_EQ(platform::CallVideoBios(Registers{0x0F00}).ax, 0x2812);
    EXPECT_EQ(platform::BiosDataByte(0x84), 49);
    EXPECT_EQ(pc.screen.rows, 30);
}

TEST_F(SimulatedPcTest, CallsAreLoggedInOrderWithWhereTheTextStarts) {
    platform::SetGraphicsMode();
    platform::SetColour(14);
    // "ab" fills columns 79 and 80, and the next text starts on row 26, which the graphics screen
    // has. The log gives the position where each text starts, not where the cursor was last
    // placed.
    platform::Locate(25, 79);
    platform::PrintText("ab");
    platform::PrintLine("c");
    platform::CallMouseDriver({.ax = 0x07, .cx = 8, .dx = 600});
    platform::ClearScreen();
    EXPECT_EQ(pc.Calls(), (std::vector<std::string>{
                              "SetGraphicsMode",
                              "SetColour 14",
                              "Locate 25 79",
                              "PrintText 25 79 \"ab\"",
                              "PrintLine 26 1 \"c\"",
                              "mouse 07 bx=0 cx=8 dx=600",
                              "ClearScreen",
                          }));
}

// ---- the disk ----

namespace files = platform::files;

// Checks that the file was created and returns its handle, which the caller has to close where
// that matters.
files::Handle Created(const char* name) {
    const files::Result<files::Handle> created = files::Create(name);
    EXPECT_EQ(created.error, files::kNoError) << name;
    return created.value;
}

// Returns the number of bytes taken, which may be less than asked for. A full disk is no error to
// DOS, so the count is the only sign of it.
std::uint16_t Written(files::Handle handle, std::string_view bytes) {
    const files::Result<std::uint16_t> written = files::Write(handle, bytes);
    EXPECT_EQ(written.error, files::kNoError);
    return written.value;
}

TEST_F(SimulatedPcTest, AFullDiskTakesThePartThatFitsAndDeletingGivesSpaceBack) {
    pc.WriteRecordFile(Record('a'));
    pc.faults.diskFreeBytes = 50;
    const files::Handle handle = Created("new.fil");
    EXPECT_EQ(Written(handle, Record('b')), 40u);
    // Ten of the 50 free bytes are left after the first record, so the second is cut to 10 and the
    // third gets nothing.
    EXPECT_EQ(Written(handle, Record('c')), 10u);
    EXPECT_EQ(Written(handle, Record('d')), 0u);
    EXPECT_EQ(pc.faults.diskFreeBytes, 0u);
    EXPECT_EQ(files::Close(handle), files::kNoError);
    EXPECT_EQ(pc.disk.at("NEW.FIL").bytes, Record('b') + std::string(10, 'c'));

    EXPECT_EQ(files::Delete("FRUXOLIN.HIG"), files::kNoError);
    // The deleted file held one record of 40 bytes, which is free again.
    EXPECT_EQ(pc.faults.diskFreeBytes, 40u);
    EXPECT_EQ(files::Delete("FRUXOLIN.HIG"), files::kFileNotFound);
}

TEST_F(SimulatedPcTest, WritesReachTheDiskAtCommitCloseOrFlushAndACutLosesTheRest) {
    pc.WriteRecordFile(Record('a'));
    const files::Handle list = files::Open("fruxolin.hig", files::Access::ReadWrite).value;
    // A file just opened is written from its start, so the first four characters are replaced and
    // the other 36 stay.
    Written(list, "AAAA");
    const files::Handle other = Created("other.fil");
    Written(other, "xyz");
    // Two states are kept for a file: bytes is what programs see, and onDisk is what a power cut
    // would leave.
    EXPECT_EQ(pc.disk.at("FRUXOLIN.HIG").onDisk, Record('a'));
    EXPECT_EQ(pc.disk.at("OTHER.FIL").onDisk, "");
    EXPECT_EQ(files::Commit(list), files::kNoError);
    EXPECT_EQ(pc.disk.at("FRUXOLIN.HIG").onDisk, "AAAA" + Record('a').substr(4));
    EXPECT_EQ(pc.disk.at("OTHER.FIL").onDisk, "");

    Written(list, "BB");
    // Counted in calls of the log, so + 1 makes the very next file call the last one before the
    // cut.
    pc.faults.powerCutAfterCall = pc.fileCalls.size() + 1;
    EXPECT_THROW(Written(other, "!"), sim::PowerCut);
    EXPECT_FALSE(pc.RecordFileOpen());
    // "BB" was written after the commit and is lost, while the committed "AAAA" stays. After the
    // cut the file reads as it stood on the disk, and no handle is open.
    EXPECT_EQ(pc.ReadRecordFile(), "AAAA" + Record('a').substr(4));
    EXPECT_EQ(pc.disk.at("OTHER.FIL").bytes, "");

    pc.SwitchOnAgain();
    EXPECT_EQ(pc.FileNames(), (std::vector<std::string>{"FRUXOLIN.HIG", "OTHER.FIL"}));
    // Switching on again empties the call log and takes the planned cut away, but the files stay.
    EXPECT_TRUE(pc.fileCalls.empty());
    EXPECT_FALSE(pc.faults.powerCutAfterCall);
}

TEST_F(SimulatedPcTest, ACutMayAlsoLetEveryUnwrittenBufferLand) {
    // The other outcome of a cut: what was written but not flushed reaches the disk after all.
    // Code that saves files has to cope with both.
    pc.faults.unflushedWritesLand = true;
    const files::Handle handle = Created("new.fil");
    pc.faults.powerCutAfterCall = pc.fileCalls.size() + 1;
    EXPECT_THROW(Written(handle, "data"), sim::PowerCut);
    EXPECT_EQ(pc.disk.at("NEW.FIL").bytes, "data");
    EXPECT_EQ(pc.disk.at("NEW.FIL").onDisk, "data");
}

TEST_F(SimulatedPcTest, FlushWritesOutEveryFile) {
    const files::Handle first = Created("one.fil");
    const files::Handle second = Created("two.fil");
    Written(first, "1");
    Written(second, "2");
    // Unlike Commit, this takes no handle and writes out both files.
    EXPECT_EQ(files::FlushBuffers(), files::kNoError);
    EXPECT_EQ(pc.disk.at("ONE.FIL").onDisk, "1");
    EXPECT_EQ(pc.disk.at("TWO.FIL").onDisk, "2");
}

TEST_F(SimulatedPcTest, DirectoryCallsAnswerAsDosDoes) {
    pc.WriteRecordFile(Record('a'));
    pc.disk["SUB.DIR"].directory = true;
    const files::Result<std::uint16_t> list = files::FindName("fruxolin.hig");
    const files::Result<std::uint16_t> folder = files::FindName("sub.dir");
    EXPECT_EQ(list.error, files::kNoError);
    EXPECT_EQ(list.value & files::kDirectoryAttribute, 0);
    EXPECT_EQ(folder.error, files::kNoError);
    EXPECT_EQ(folder.value & files::kDirectoryAttribute, files::kDirectoryAttribute);
    EXPECT_EQ(files::FindName("none.fil").error, files::kFileNotFound);
    EXPECT_EQ(files::Open("sub.dir", files::Access::Read).error, files::kAccessDenied);
    EXPECT_EQ(files::Open("none.fil", files::Access::Read).error, files::kFileNotFound);

    EXPECT_EQ(files::Rename("none.fil", "x.fil"), files::kFileNotFound);
    // A rename does not replace what already has the new name; it is refused.
    EXPECT_EQ(files::Rename("fruxolin.hig", "sub.dir"), files::kAccessDenied);
    EXPECT_EQ(files::Rename("fruxolin.hig", "fruxolin.hi~"), files::kNoError);
    EXPECT_EQ(pc.FileNames(), (std::vector<std::string>{"FRUXOLIN.HI~", "SUB.DIR"}));

    pc.disk.at("FRUXOLIN.HI~").readOnly = true;
    EXPECT_EQ(files::Open("fruxolin.hi~", files::Access::ReadWrite).error, files::kAccessDenied);
    EXPECT_EQ(files::Create("fruxolin.hi~").error, files::kAccessDenied);
    EXPECT_EQ(files::Delete("fruxolin.hi~"), files::kAccessDenied);
    // A directory is not found by Delete, although FindName reports it and Open denies access to
    // it.
    EXPECT_EQ(files::Delete("sub.dir"), files::kFileNotFound);

    const files::Handle reading = files::Open("fruxolin.hi~", files::Access::Read).value;
    // The handle was opened for reading, so the write is refused even before the read-only mark
    // could matter.
    EXPECT_EQ(files::Write(reading, "x").error, files::kAccessDenied);
    // The file is still open through the handle above. Renaming an open file is treated as an
    // error of the caller, not as a DOS error code.
    EXPECT_THROW(files::Rename("fruxolin.hi~", "y.fil"), std::logic_error);

    pc.faults.directoryFull = true;
    EXPECT_EQ(files::Create("new.fil").error, files::kAccessDenied);
    // Takes back the full directory, so that the next answer comes from cannotCreate alone. The
    // two faults give different codes.
    pc.faults = sim::DiskFaults{};
    pc.faults.cannotCreate = true;
    EXPECT_EQ(files::Create("new.fil").error, files::kPathNotFound);
}

TEST_F(SimulatedPcTest, ACriticalErrorFailsItsKindOfCallOnlyUnderTheLaunchersHandler) {
    pc.WriteRecordFile(Record('a'));
    pc.faults.criticalError = sim::DiskFaults::CriticalError{sim::FileCall::Open, 2};
    // The launcher's handler is not in force yet, so the fault cannot come back as an error code
    // and counts as a failure of the test.
    EXPECT_THROW(files::Open("fruxolin.hig", files::Access::Read), std::logic_error);
    platform::TakeOverBreakAndCriticalErrors();
    // The handler turns the fault into an ordinary error: kCriticalError plus the fault's number,
    // 2 here.
    EXPECT_EQ(files::Open("fruxolin.hig", files::Access::Read).error, files::kCriticalError + 2);
    EXPECT_EQ(files::FindName("fruxolin.hig").error, files::kNoError);
    EXPECT_FALSE(pc.RecordFileOpen());
}

TEST_F(SimulatedPcTest, ABreakEndsTheProgramAtTheNextDosCallUnlessTheLaunchersHandlerIsInForce) {
    pc.PressCtrlBreak(pc.clock + 2);
    platform::ClockHundredths();
    platform::ClockHundredths();
    // The break is due at +2. The first two reads happen at +0 and +1, so the third meets it.
    EXPECT_THROW(platform::ClockHundredths(), sim::EndedByBreak);
    // The break also leaves a key of two zero bytes in the buffer, which a later poll reads.
    EXPECT_EQ(platform::PollKey().view(), std::string_view("\0\0", 2));

    platform::TakeOverBreakAndCriticalErrors();
    pc.PressCtrlBreak(pc.clock);
    EXPECT_NO_THROW(files::FindName("fruxolin.hig"));
    // The break has taken place, so the call above succeeded in spite of it and not because it was
    // still to come.
    EXPECT_FALSE(pc.BreaksToCome());
}

TEST_F(SimulatedPcTest, TheFreeSpaceCallCountsWholeClustersOfTheRoomLeft) {
    // The cluster count is a 16-bit number, so the largest answer is 65,535 clusters of 512 bytes,
    // 33,553,920 in all.
    EXPECT_EQ(files::FreeBytes().value, 0xFFFFu * 512);
    for (const std::uint32_t free : {0u, 511u, 512u, 1535u}) {
        pc.faults.diskFreeBytes = free;
        const files::Result<std::uint32_t> space = files::FreeBytes();
        EXPECT_EQ(space.error, files::kNoError);
        // Integer division drops the started cluster: 1,535 bytes are two whole clusters, 1,024,
        // and 511 bytes are none.
        EXPECT_EQ(space.value, free / 512 * 512) << free;
    }
}

TEST_F(SimulatedPcTest, ADriveThatClaimsItsWritesLengthensTheFileWithNothingBehind) {
    pc.faults.diskFreeBytes = 3;
    pc.faults.writesClaimSuccess = true;
    const files::Handle handle = Created("new.fil");
    // The drive claims all six bytes although only three had room. The length grows to 6 as well,
    // and just the contents on the disk show that the last three are zeros.
    EXPECT_EQ(Written(handle, "abcdef"), 6);
    EXPECT_EQ(files::SeekToEnd(handle).value, 6u);
    EXPECT_EQ(files::Close(handle), files::kNoError);
    EXPECT_EQ(pc.disk.at("NEW.FIL").onDisk, std::string("abc\0\0\0", 6));
}

TEST_F(SimulatedPcTest, NamesWithoutAPathAreLookedUpInTheCurrentFolderOfTheCurrentDrive) {
    pc.WriteRecordFile(Record('a'));
    // Naming the key is enough to create the folder, without any files in it.
    pc.elsewhere["C:\\GAMES"];
    std::array<char, files::kFolderBytes> folder{};
    // Drives count from 0 for A:, so 2 is C: and 3 is D:.
    EXPECT_EQ(files::CurrentDrive(), 2);
    EXPECT_EQ(files::CurrentFolder(folder), files::kNoError);
    EXPECT_EQ(std::string(folder.data()), "");

    EXPECT_EQ(files::ChangeFolder("c:\\games"), files::kNoError);
    EXPECT_EQ(files::CurrentFolder(folder), files::kNoError);
    EXPECT_EQ(std::string(folder.data()), "GAMES");
    // The record file lies in the root folder, and a name without a path is looked up in the
    // current folder alone.
    EXPECT_EQ(files::FindName("fruxolin.hig").error, files::kFileNotFound);
    files::Close(Created("new.fil"));
    EXPECT_EQ(pc.elsewhere.at("C:\\GAMES").count("NEW.FIL"), 1u);

    EXPECT_EQ(files::ChangeFolder("C:\\NONE"), files::kPathNotFound);
    files::SelectDrive(3);
    EXPECT_EQ(files::CurrentDrive(), 3);
    EXPECT_EQ(files::CurrentFolder(folder), files::kNoError);
    EXPECT_EQ(std::string(folder.data()), "");
    // A drive that is not there leaves the current one as it is.
    files::SelectDrive(7);
    EXPECT_EQ(files::CurrentDrive(), 3);
    // The path names C: while D: is the current drive. This changes the folder C: remembers and
    // not the drive, so C: still has to be selected before the file is found.
    EXPECT_EQ(files::ChangeFolder("C:\\"), files::kNoError);
    files::SelectDrive(2);
    EXPECT_EQ(files::FindName("fruxolin.hig").error, files::kNoError);
}

TEST_F(SimulatedPcTest, WritingPastTheEndFillsTheGapWithZeros) {
    saving::OpenRecordFile("FruxoLin.Hig", 40);
    EXPECT_TRUE(pc.RecordFileOpen());
    EXPECT_EQ(saving::RecordFileLength(), 0u);
    // Record numbers start at 1, so record 3 covers bytes 80 to 119. The file was empty, which
    // makes the 80 bytes before it a gap to be filled.
    WriteRecordOf(3, 'c');
    EXPECT_EQ(saving::RecordFileLength(), 120u);
    saving::CloseRecordFile();
    EXPECT_TRUE(RecordFileIs(std::string(80, '\0') + Record('c')));
}

TEST_F(SimulatedPcTest, FailingFileOperationsEndTheRunWithTheirReport) {
    struct Case {
        const char* report;
        // Prepares the disk after the Reset of the case and before the operations run.
        std::function<void(sim::Pc&)> arrange;
        std::function<void()> operations;
        std::string fileAfterwards;
    };
    const std::function<void()> openAndWrite = [] {
        saving::OpenRecordFile("fruxolin.hig", 40);
        // One whole record is read before the write, so these operations need a file that already
        // holds 40 bytes.
        std::array<char, 40> record{};
        saving::ReadRecord(1, record);
        WriteRecordOf(1, 'x');
    };
    for (const Case& c : {
             Case{"Access denied",
                  [](sim::Pc& pc) {
                      pc.WriteRecordFile(Record('a'));
                      pc.disk.at("FRUXOLIN.HIG").readOnly = true;
                  },
                  openAndWrite, Record('a')},
             Case{"Path not found", [](sim::Pc& pc) { pc.faults.cannotCreate = true; },
                  [] { saving::OpenRecordFile("fruxolin.hig", 40); }, ""},
             Case{"Read fault", [](sim::Pc& pc) { pc.WriteRecordFile(Record('a') + "12345"); },
                  [] {
                      saving::OpenRecordFile("fruxolin.hig", 40);
                      std::array<char, 40> record{};
                      // The file has 45 bytes, so record 2 has only 5 of its 40. A record that is
                      // cut short is reported as a fault and not returned in part.
                      saving::ReadRecord(2, record);
                  },
                  Record('a') + "12345"},
         }) {
        SCOPED_TRACE(c.report);
        pc.Reset();
        c.arrange(pc);
        // The report waits for a key. Without one the run would end as stuck and not with exit
        // code 0.
        pc.TypeKeys(pc.clock + 10, " ");
        EXPECT_EQ(sim::RunToEnd(c.operations), 0);
        EXPECT_TRUE(Shows(ScreenAt("failure"), c.report));
        EXPECT_TRUE(RecordFileIs(c.fileAfterwards));
        EXPECT_EQ(pc.RecordFileExists(), !c.fileAfterwards.empty());
        // The run ends with the report, yet the record file must not be left open.
        EXPECT_FALSE(pc.RecordFileOpen());
    }
}

}  // namespace
