/*
 * Puts the replay question to a simulated player and checks the box drawn, the pointer's window
 * and the answer returned. A test queues keys and clicks first and then calls Ask; the input comes
 * due as the prompt's own polling moves the simulated clock on. An answer has to be queued
 * beforehand, since a prompt left without one runs until the simulated PC gives up as stuck.
 */
#include "launcher/replay_prompt.h"

#include <functional>
#include <string>

#include "launcher/pointer_shape.h"
#include "platform/console.h"
#include "tests/support/launcher_fixture.h"
#include "tests/support/player_inputs.h"

namespace {

using launcher::ReplayAnswer;

class ReplayPromptTest : public GraphicsScreenTest {
protected:
    void SetUp() override {
        GraphicsScreenTest::SetUp();
        launcher::SetUpPointer(mouse);
        platform::SetColour(13);
    }

    ReplayAnswer Ask() { return launcher::ReplayPrompt(mouse); }
};

TEST_F(ReplayPromptTest, BoxAsksInMagentaAtTheBottomLeft) {
    PlayerInputs(pc).Type("n");
    Ask();
    const sim::Screen& screen = pc.screen;
    EXPECT_EQ(screen.text(19, 1, 34), "\xC9" + std::string(32, '\xCD') + "\xBB");
    EXPECT_EQ(screen.text(20, 1, 34), "\xBA" + std::string(18, ' ') + "\xDA\xC4\xC4\xC4\xC4\xC2" +
                                          std::string(6, '\xC4') + "\xBF \xBA");
    EXPECT_EQ(screen.text(21, 1, 34), "\xBA Noch ein Spiel ? \xB3 Ja \xB3 Nein \xB3 \xBA");
    EXPECT_EQ(screen.text(22, 1, 34), "\xBA" + std::string(18, ' ') + "\xC0\xC4\xC4\xC4\xC4\xC1" +
                                          std::string(6, '\xC4') + "\xD9 \xBA");
    EXPECT_EQ(screen.text(23, 1, 34), "\xC8" + std::string(32, '\xCD') + "\xBC");
    EXPECT_EQ(screen.line(24), "");
    for (int row = 19; row <= 23; ++row) EXPECT_EQ(screen.colour(row, 1), 13) << row;
}

TEST_F(ReplayPromptTest, PointerIsHeldAwayFromBothFields) {
    PlayerInputs(pc).Type("n");
    Ask();
    EXPECT_TRUE(PointerWindowIs(32, 584, 24, 392));
    // The corner of the window with the least x and y. The fields lie at y 314 to 343, so a click
    // without moving the mouse hits neither.
    EXPECT_EQ(pc.mouse.x, 32);
    EXPECT_EQ(pc.mouse.y, 24);
}

TEST_F(ReplayPromptTest, AnswerKeysInEitherCase) {
    struct Case {
        std::string_view keys;
        ReplayAnswer answer;
    } const cases[] = {
        {"j", ReplayAnswer::PlayAgain},
        {"J", ReplayAnswer::PlayAgain},
        {"n", ReplayAnswer::End},
        {"N", ReplayAnswer::End},
        // Ignored, each after its own pause, until an answer comes.
        {"yY\r\x1B 1j", ReplayAnswer::PlayAgain},
        {"#nj", ReplayAnswer::End},
    };
    for (const Case& c : cases) {
        // The prompt before has widened the pointer's window, so each case sets the pointer up
        // anew.
        SetUp();
        PlayerInputs(pc).Type(c.keys);
        EXPECT_EQ(Ask(), c.answer) << c.keys;
    }
}

TEST_F(ReplayPromptTest, ClicksAnswerOnlyInsideTheirFields) {
    // The points stand on both sides of each edge: Ja takes x 157 to 195, Nein 196 to 250, both at
    // y 314 to 343. The frame line between them is column 25, pixels 192 to 199 at 8 a character,
    // and is shared out at 196.
    struct Case {
        const char* name;
        int x, y;
        // NotGiven: the click answers nothing, and the key after it answers.
        ReplayAnswer click;
    } const cases[] = {
        {"right edge of Ja", 195, 330, ReplayAnswer::PlayAgain},
        {"left edge of Ja", 157, 314, ReplayAnswer::PlayAgain},
        {"left edge of Nein", 196, 343, ReplayAnswer::End},
        {"right edge of Nein", 250, 330, ReplayAnswer::End},
        {"left of Ja", 156, 330, ReplayAnswer::NotGiven},
        {"right of Nein", 251, 330, ReplayAnswer::NotGiven},
        {"above Ja", 170, 313, ReplayAnswer::NotGiven},
        {"below Ja", 170, 344, ReplayAnswer::NotGiven},
        {"above Nein", 220, 313, ReplayAnswer::NotGiven},
        {"below Nein", 220, 344, ReplayAnswer::NotGiven},
        {"the question", 60, 330, ReplayAnswer::NotGiven},
        {"the outer frame", 4, 300, ReplayAnswer::NotGiven},
        {"the list", 300, 120, ReplayAnswer::NotGiven},
    };
    for (const Case& c : cases) {
        SetUp();
        // The key answers the other way than the nearer field would.
        const bool nearerYes = c.x < 196;
        const char key = nearerYes ? 'n' : 'j';
        // key is a lone char with no terminator behind it, so the view needs its length of 1.
        PlayerInputs(pc).Click(c.x, c.y).Type(std::string_view(&key, 1));
        const ReplayAnswer byKey = nearerYes ? ReplayAnswer::End : ReplayAnswer::PlayAgain;
        EXPECT_EQ(Ask(), c.click == ReplayAnswer::NotGiven ? byKey : c.click) << c.name;
    }
}

TEST_F(ReplayPromptTest, AnyButtonCounts) {
    for (int button : {1, 2, 4}) {
        SetUp();
        PlayerInputs(pc).Click(kYesX, kAnswerY, button);
        EXPECT_EQ(Ask(), ReplayAnswer::PlayAgain) << button;
    }
}

TEST_F(ReplayPromptTest, ButtonStillHeldAtTheStartAnswersNothingByItself) {
    pc.MoveMouse(pc.clock, 170, 330, 1);
    // The button pressed above is inside Ja and is not released, so End can come from the n alone.
    PlayerInputs(pc).Idle(200).Type("n");
    EXPECT_EQ(Ask(), ReplayAnswer::End);
}

TEST_F(ReplayPromptTest, KeysTypedAheadAreReadInTurn) {
    pc.TypeKeys(pc.clock, "xqj");
    // x and q answer nothing, j does. elapsed is used because the clock starts again at midnight.
    const std::uint32_t start = pc.elapsed;
    EXPECT_EQ(Ask(), ReplayAnswer::PlayAgain);
    // Three waits, each with its pause.
    EXPECT_GE(pc.elapsed - start, 60u);
    EXPECT_LT(pc.elapsed - start, 100u);
}

}  // namespace
