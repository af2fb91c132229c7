/*
 * Checks the two ways the launcher waits for the player, and the pause, key flush and press reset
 * they are used with. WaitForInput first pauses, then looks at the keyboard and at the buttons as
 * they are held; WaitForKeyOrPress does not pause and counts presses instead. Inputs are scheduled
 * on the simulated clock before the wait is called, and the time taken is measured with
 * `pc.elapsed`, which runs on when the clock starts again at midnight.
 */
#include "launcher/input_wait.h"

#include <string>

#include "platform/dos_services.h"
#include "tests/support/launcher_fixture.h"

namespace {

using launcher::InputEvent;

class InputWaitTest : public GraphicsScreenTest {
protected:
    InputEvent Wait() { return launcher::WaitForInput(mouse); }
    launcher::KeyAndPresses WaitForKeyOrPress() { return launcher::WaitForKeyOrPress(mouse); }
};

// Copies by length, so the NUL that leads an extended key is kept.
std::string Text(const platform::KeyText& key) {
    return std::string(key.view());
}

TEST_F(InputWaitTest, PauseLastsTwoTenthsOfASecond) {
    const std::uint32_t start = pc.elapsed;
    launcher::ShortPause();
    EXPECT_GE(pc.elapsed - start, 20u);
    EXPECT_LE(pc.elapsed - start, 22u);
}

TEST_F(InputWaitTest, PauseStartedJustBeforeMidnightEndsAfterTheSameTime) {
    // Five hundredths before midnight: the pause ends about 15 hundredths into the new day. An end
    // time of 8'640'015 would never come, since the clock starts again at 0.
    pc.SetClock(8'639'995);
    const std::uint32_t start = pc.elapsed;
    launcher::ShortPause();
    EXPECT_GE(pc.elapsed - start, 20u);
    EXPECT_LE(pc.elapsed - start, 22u);
    // Makes sure that midnight really was passed during the pause.
    EXPECT_LT(pc.clock, 100u);
}

TEST_F(InputWaitTest, FlushDiscardsEveryWaitingKeyAndReturnsAtOnceWhenNoneWaits) {
    const std::uint32_t idle = pc.elapsed;
    launcher::FlushKeyboard();
    // One hundredth is the cost of the single look that finds no key.
    EXPECT_EQ(pc.elapsed - idle, 1u);

    pc.TypeKeys(pc.clock, "abc");
    // This key is a NUL and a scan code; a flush that took only the first would leave an "S" (83)
    // behind.
    pc.PressExtendedKey(pc.clock, 83);
    launcher::ShortPause();
    launcher::FlushKeyboard();
    EXPECT_TRUE(platform::PollKey().empty());
}

TEST_F(InputWaitTest, WaitNeverEndsBeforeThePauseEvenWithAKeyWaiting) {
    pc.TypeKeys(pc.clock, "x");
    const std::uint32_t start = pc.elapsed;
    const InputEvent event = Wait();
    EXPECT_GE(pc.elapsed - start, 20u);
    EXPECT_EQ(event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(Text(event.keyText), "x");
}

TEST_F(InputWaitTest, KeysTypedDuringOnePauseAreTakenOneAWait) {
    // All three arrive within the first pause of 20 hundredths. Each wait takes one and must leave
    // the others in the buffer.
    pc.TypeKeys(pc.clock + 2, "abc");
    EXPECT_EQ(Text(Wait().keyText), "a");
    EXPECT_EQ(Text(Wait().keyText), "b");
    EXPECT_EQ(Text(Wait().keyText), "c");
}

TEST_F(InputWaitTest, ExtendedKeyComesBackAsNulAndItsScanCode) {
    // The key comes after the pause is over, so the wait has to go on looking.
    pc.PressExtendedKey(pc.clock + 40, 83);
    const InputEvent event = Wait();
    EXPECT_EQ(event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(Text(event.keyText), std::string("\0\x53", 2));
}

TEST_F(InputWaitTest, HeldButtonEndsEveryWaitRightAfterItsPause) {
    pc.MoveMouse(pc.clock, 200, 100, 1);
    const InputEvent first = Wait();
    EXPECT_EQ(first.kind, InputEvent::Kind::Buttons);
    EXPECT_EQ(first.buttons, 1);
    EXPECT_TRUE(first.keyText.empty());

    // The move falls into the pause, and the new place is expected: the mouse is read after the
    // pause, not before it.
    pc.MoveMouse(pc.clock + 5, 210, 110, 1);
    const std::uint32_t start = pc.elapsed;
    const InputEvent second = Wait();
    // The pause's 20 hundredths, then a look or two and a rest between.
    EXPECT_LE(pc.elapsed - start, 24u);
    EXPECT_EQ(second.kind, InputEvent::Kind::Buttons);
    EXPECT_EQ(second.buttons, 1);
    EXPECT_EQ(second.x, 210);
    EXPECT_EQ(second.y, 110);
}

TEST_F(InputWaitTest, KeyWinsOverAButtonInTheSamePass) {
    pc.MoveMouse(pc.clock, 50, 60, 2);
    pc.TypeKeys(pc.clock, "k");
    const InputEvent event = Wait();
    EXPECT_EQ(event.kind, InputEvent::Kind::Key);
    EXPECT_EQ(event.buttons, 0) << "the button bits of the pass are dropped";
    EXPECT_EQ(Text(event.keyText), "k");
    // Only the buttons are dropped; the pointer's place still comes with the key.
    EXPECT_EQ(event.x, 50);
    EXPECT_EQ(event.y, 60);
}

TEST_F(InputWaitTest, KeysAreTakenWithoutAPauseOneALookInOrder) {
    pc.TypeKeys(pc.clock, "ab");
    pc.PressExtendedKey(pc.clock + 1, 83);
    const std::uint32_t start = pc.elapsed;
    std::string taken;
    for (int look = 0; look < 3; ++look) {
        const launcher::KeyAndPresses input = WaitForKeyOrPress();
        taken += "[" + Text(input.keyText) + "]";
        for (const devices::ButtonPresses& counted : input.presses) EXPECT_EQ(counted.count, 0);
    }
    // The length counts the NUL: seven characters up to the third bracket, then NUL, scan code and
    // closing bracket make 10.
    EXPECT_EQ(taken, std::string("[a][b][\0\x53]", 10));
    EXPECT_LT(pc.elapsed - start, 20u) << "no pause";
}

TEST_F(InputWaitTest, APressIsReportedOnceWithItsPlaceHoweverLongItIsHeld) {
    pc.MoveMouse(pc.clock + 5, 200, 100, 2);
    pc.MoveMouse(pc.clock + 5, 300, 120, 2);  // moved on at once, still held
    const launcher::KeyAndPresses pressed = WaitForKeyOrPress();
    EXPECT_TRUE(pressed.keyText.empty());
    EXPECT_EQ(pressed.presses[0].count, 0);
    // Button state 2 is the second bit, so the press is counted at index 1. Its place is where the
    // button went down, not where the pointer is now.
    EXPECT_EQ(pressed.presses[1].count, 1);
    EXPECT_EQ(pressed.presses[1].x, 200);
    EXPECT_EQ(pressed.presses[1].y, 100);
    EXPECT_EQ(pressed.presses[2].count, 0);

    // Without this key the second wait would have nothing to end it, as a button still held is no
    // new press.
    pc.TypeKeys(pc.clock + 100, "k");
    const launcher::KeyAndPresses next = WaitForKeyOrPress();
    EXPECT_EQ(Text(next.keyText), "k") << "the held button ended no look";
    EXPECT_EQ(next.presses[1].count, 0);
}

// Unlike WaitForInput, where a key drops the buttons, this wait hands over both, so the caller
// must look at both.
TEST_F(InputWaitTest, AKeyAndAPressInTheSameLookComeTogether) {
    pc.Click(pc.clock, 40, 50, 0);
    pc.TypeKeys(pc.clock, "k");
    const launcher::KeyAndPresses input = WaitForKeyOrPress();
    EXPECT_EQ(Text(input.keyText), "k");
    EXPECT_EQ(input.presses[0].count, 1);
    EXPECT_EQ(input.presses[0].x, 40);
}

TEST_F(InputWaitTest, ForgottenPressesAreNotReported) {
    pc.Click(pc.clock, 40, 50, 0);
    pc.Click(pc.clock, 60, 50, 0, 4);
    launcher::ForgetPresses(mouse);
    // The two clicks are forgotten, so only this key can end the wait.
    pc.TypeKeys(pc.clock + 10, "k");
    const launcher::KeyAndPresses input = WaitForKeyOrPress();
    EXPECT_EQ(Text(input.keyText), "k");
    for (const devices::ButtonPresses& counted : input.presses) EXPECT_EQ(counted.count, 0);
}

}  // namespace
