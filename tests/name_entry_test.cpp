/*
 * Plays the entry of a player's name with simulated keys and clicks. Inputs are laid out
 * beforehand at times on the simulated clock, in hundredths of a second, and are met when
 * `Enter()` runs the entry, so a test must schedule everything, up to the Enter key or O.K. click
 * that ends the entry, before that call. Results are read from the name returned, from the screen
 * and from what is left in the keyboard and the driver. The panel has four rows of 17 cells;
 * PanelCellX and PanelRowY, both counted from 1, give the place of a click.
 */
#include "launcher/name_entry.h"

#include <functional>
#include <string>

#include "launcher/pointer_shape.h"
#include "platform/console.h"
#include "tests/support/launcher_fixture.h"
#include "tests/support/player_inputs.h"

namespace {

// As long as the name line is wide, and made of a character the entry does not accept, so no typed
// name can look like it.
constexpr std::string_view kLeftOver = "####################";

std::string Repeat(std::string_view piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class NameEntryTest : public GraphicsScreenTest {
protected:
    void SetUp() override {
        // The base puts up the graphics screen first; the panel and the name line then take the
        // colour 13 set before they are drawn. Tests with several rows call SetUp again to bring
        // back the panel and the left-over text.
        GraphicsScreenTest::SetUp();
        platform::SetColour(13);
        launcher::DrawNamePanel();
        launcher::SetUpPointer(mouse);
        // Stands where the name is shown, so that a test sees whether the
        // name line was written again.
        platform::Locate(23, 7);
        platform::PrintText(kLeftOver);
    }

    // The name taken; a lost Enter leaves the entry waiting until the
    // simulated PC gives up.
    std::string Enter() {
        // Declared outside the try, so that what was taken before the entry got stuck can still be
        // reported and returned.
        launcher::NameText name;
        try {
            launcher::EnterName(mouse, name);
        } catch (const sim::Stuck&) {
            ADD_FAILURE() << "the entry still waits, holding \"" << name.view() << "\"";
        }
        return std::string(name.view());
    }

    // The 20 columns of the name line.
    std::string NameLine() const { return pc.screen.text(23, 7, 20); }
};

TEST_F(NameEntryTest, PanelIsDrawnInMagentaFromRowThreeColumnFive) {
    const sim::Screen& screen = pc.screen;
    // One border, 16 cells with their dividers and a last cell with the right border: 1 + 16 * 4 +
    // 4 = 69 columns, from 5 to 73.
    const std::string top = "\xC9" + Repeat("\xCD\xCD\xCD\xD1", 16) + "\xCD\xCD\xCD\xBB";
    const std::string separator = "\xC7" + Repeat("\xC4\xC4\xC4\xC5", 16) + "\xC4\xC4\xC4\xB6";
    // In the bottom row cells 14 and 15 are joined for Del, and 16 and 17 for O.K., so at those
    // two places the line has a branch upwards only.
    const std::string lastSeparator =
        "\xC7" + Repeat("\xC4\xC4\xC4\xC5", 13) +
        "\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xB6";
    const std::string bottom = "\xC8" + Repeat("\xCD\xCD\xCD\xCF", 13) +
                               "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCF\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC";
    EXPECT_EQ(screen.text(3, 5, 69), top);
    EXPECT_EQ(screen.text(5, 5, 69), separator);
    EXPECT_EQ(screen.text(7, 5, 69), separator);
    EXPECT_EQ(screen.text(9, 5, 69), lastSeparator);
    EXPECT_EQ(screen.text(11, 5, 69), bottom);
    EXPECT_EQ(screen.text(4, 5, 9), "\xBA A \xB3 B \xB3");
    EXPECT_EQ(screen.text(4, 69, 5), "\xB3 Q \xBA");
    EXPECT_EQ(screen.text(6, 41, 13), "\xB3 \x8E \xB3 \x99 \xB3 \x9A \xB3");  // Ä Ö Ü
    EXPECT_EQ(screen.text(10, 41, 33),
              "\xB3 \x84 \xB3 \x94 \xB3 \x81 \xB3   \xB3  Del  \xB3  O.K. \xBA");
    for (int row = 3; row <= 11; ++row) {
        EXPECT_EQ(screen.colour(row, 5), 13) << row;
        EXPECT_EQ(screen.colour(row, 73), 13) << row;
        EXPECT_EQ(screen.text(row, 74, 1), " ") << row;
    }
}

TEST_F(NameEntryTest, EndingAtOnceGivesAnEmptyName) {
    struct Case {
        const char* name;
        std::function<void(PlayerInputs&)> finish;
    } const cases[] = {
        {"Enter", [](PlayerInputs& p) { p.Type("\r"); }},
        {"first O.K. cell", [](PlayerInputs& p) { p.Click(PanelCellX(16), PanelRowY(4)); }},
        {"second O.K. cell", [](PlayerInputs& p) { p.Click(PanelCellX(17), PanelRowY(4)); }},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerInputs player(pc);
        c.finish(player);
        EXPECT_EQ(Enter(), "") << c.name;
        EXPECT_EQ(pc.screen.text(23, 1, 6), "Name: ") << c.name;
        EXPECT_EQ(NameLine(), kLeftOver) << c.name << ": the name line is not written";
    }
}

TEST_F(NameEntryTest, KeysEditTheNameAndTheNameLineShowsIt) {
    // A key that is ignored leaves the `#` signs standing, while a character or a delete, even
    // with nothing to delete, writes all 20 columns again. The name holds 21 characters but the
    // line shows 20, so `name` and `line` differ in the long case.
    struct Case {
        const char* what;
        std::function<void(PlayerInputs&)> play;
        std::string name;
        std::string line;  // the name line afterwards
    } const cases[] = {
        {"a typed name", [](PlayerInputs& p) { p.Type("Ab \x84\x9A.-/*z\r"); },  // ä Ü
         "Ab \x84\x9A.-/*z", "Ab \x84\x9A.-/*z          "},
        {"keys outside the alphabet, ignored without redrawing",
         [](PlayerInputs& p) { p.Type("#<59\t\x1B").Extended(72).Type("\r"); }, "",
         std::string(kLeftOver)},
        {"Delete and Backspace remove the last character, and nothing from an empty name",
         [](PlayerInputs& p) { p.Extended(83).Type("\b").Type("abc").Extended(83).Type("d\b\r"); },
         "ab", "ab                  "},
        {"deleting from an empty name writes the line as blanks",
         [](PlayerInputs& p) { p.Type("\b\r"); }, "", std::string(20, ' ')},
        {"twenty-one characters held and twenty shown",
         [](PlayerInputs& p) { p.Type("ABCDEFGHIJKLMNOPQRSTUV").Type("\r"); },
         "ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOPQRST"},
        {"deleting the hidden twenty-first character leaves the line as it was",
         [](PlayerInputs& p) { p.Type("ABCDEFGHIJKLMNOPQRSTU").Extended(83).Type("\r"); },
         "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOPQRST"},
        {"a click beside the cells writes the name line again unchanged",
         [](PlayerInputs& p) { p.Click(581, 88).Type("\r"); }, "", std::string(20, ' ')},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerInputs player(pc);
        c.play(player);
        EXPECT_EQ(Enter(), c.name) << c.what;
        EXPECT_EQ(NameLine(), c.line) << c.what;
        EXPECT_EQ(pc.screen.colour(23, 7), 13) << c.what;
    }
}

TEST_F(NameEntryTest, CellsGiveTheirCharactersAndBothDelCellsDelete) {
    PlayerInputs player(pc);
    // A, Ä, q, a blank, ü and V are taken, the two Del cells remove V and ü, and B and C follow.
    player
        .Click(PanelCellX(1), PanelRowY(1))     // A
        .Click(PanelCellX(10), PanelRowY(2))    // Ä
        .Click(PanelCellX(17), PanelRowY(3))    // q
        .Click(PanelCellX(13), PanelRowY(4))    // a blank
        .Click(PanelCellX(12), PanelRowY(4))    // ü
        .Click(PanelCellX(5), PanelRowY(2))     // V
        .Click(PanelCellX(14), PanelRowY(4))    // Del
        .Click(PanelCellX(15), PanelRowY(4))    // Del
        .Click(PanelCellX(2), PanelRowY(1), 2)  // B, right button
        .Click(PanelCellX(3), PanelRowY(1), 4)  // C, middle button
        .Type("\r");
    // The escape ends at q, which is no hex digit; a letter from a to f in its place would be read
    // as part of the number.
    EXPECT_EQ(Enter(), "A\x8Eq BC");
}

TEST_F(NameEntryTest, CellEdgesInPixels) {
    // The cells span x from 37 to 580, which is 17 * 32 pixels, and y from 40 to 167, which is 4 *
    // 32.
    PlayerInputs player(pc);
    player
        .Click(36, 56)   // the panel's border: nothing
        .Click(37, 56)   // A
        .Click(580, 56)  // Q
        .Click(581, 56)  // the panel's border: nothing
        .Click(37, 39)   // above the bands: ignored
        .Click(37, 40)   // A
        .Click(37, 167)  // r
        .Click(37, 168)  // below the bands: ignored
        .Type("\r");
    EXPECT_EQ(Enter(), "AQAr");
}

TEST_F(NameEntryTest, KeysTypedFastAreAllTakenInOrder) {
    struct Case {
        std::string_view keys;
        std::string name;
    } const cases[] = {
        {"Moritzz\b M\x81ller\r", "Moritz M\x81ller"},  // ü
        // More keys than the keyboard BIOS holds: they must be read as they come.
        {"ABCDEFGHIJKLMNOPQRSTUVWX\r", "ABCDEFGHIJKLMNOPQRSTU"},
    };
    for (const std::uint32_t apart : {2u, 5u, 10u}) {
        for (const Case& c : cases) {
            SetUp();
            // The start is 100 ms ahead, because keys from before the entry would be thrown away.
            pc.TypeKeys(pc.clock + 10, c.keys, apart);
            EXPECT_EQ(Enter(), c.name) << apart * 10 << " ms apart";
            // Checked on its own, since a key lost after the twenty-first character would not show
            // in the name.
            EXPECT_EQ(pc.KeysLost(), 0);
        }
    }
}

// The press on B is still down when the entry begins and is let go 300 ms later; neither the held
// button nor its release may pick the cell. `Anna` comes after both.
TEST_F(NameEntryTest, KeysAndClicksFromBeforeTheEntryAreDiscarded) {
    pc.TypeKeys(pc.clock, "xyz");
    pc.Click(pc.clock, PanelCellX(1), PanelRowY(1), 0);      // A, already let go
    pc.MoveMouse(pc.clock, PanelCellX(2), PanelRowY(1), 1);  // B, still held
    pc.MoveMouse(pc.clock + 30, PanelCellX(2), PanelRowY(1), 0);
    pc.TypeKeys(pc.clock + 50, "Anna\r", 5);
    EXPECT_EQ(Enter(), "Anna");
}

TEST_F(NameEntryTest, APressPicksOnceHoweverLongItIsHeld) {
    // 0: pressed and let go between two looks of the driver.
    for (const std::uint32_t hold : {0u, 1u, 5u, 10u, 25u, 30u, 50u, 100u}) {
        SetUp();
        PlayerInputs player(pc);
        pc.Click(player.Next(), PanelCellX(9), PanelRowY(2), hold);  // Z
        player.Idle(hold + 10).Type("\r");
        EXPECT_EQ(Enter(), "Z") << "held " << hold * 10 << " ms";
    }
}

TEST_F(NameEntryTest, AHeldButtonMovedOverOtherCellsPicksNothingMore) {
    PlayerInputs player(pc);
    const std::uint32_t down = player.Next();
    // The button goes down over Z and comes up over O.K.; had the move counted as a press, A would
    // be added or the entry ended early.
    pc.MoveMouse(down, PanelCellX(9), PanelRowY(2), 1);        // Z
    pc.MoveMouse(down + 30, PanelCellX(1), PanelRowY(1), 1);   // A
    pc.MoveMouse(down + 60, PanelCellX(17), PanelRowY(4), 1);  // O.K.
    pc.MoveMouse(down + 90, PanelCellX(17), PanelRowY(4), 0);
    player.Idle(100).Type("\r");
    EXPECT_EQ(Enter(), "Z");
}

TEST_F(NameEntryTest, ClicksATenthOfASecondApartAreEachTaken) {
    PlayerInputs player(pc);
    const std::uint32_t first = player.Next();
    const int cells[][2] = {{8, 1}, {1, 3}, {12, 3}, {12, 3}, {15, 3}};  // H a l l o
    for (int i = 0; i < 5; ++i) {
        pc.Click(first + 10 * i, PanelCellX(cells[i][0]), PanelRowY(cells[i][1]), 4);
    }
    player.Idle(50).Type("\r");
    EXPECT_EQ(Enter(), "Hallo");
}

TEST_F(NameEntryTest, PressesCountedTogetherPickThatOftenWhereTheLastWas) {
    PlayerInputs player(pc);
    // Two presses and releases of a button within one hundredth: the
    // driver counts both but keeps only the place of the last. The right
    // button's come later, since which of two buttons pressed at one
    // instant is looked at first depends on the moment of the look.
    const std::uint32_t left = player.Next();
    const std::uint32_t right = left + PlayerInputs::kGap;
    pc.Click(left, PanelCellX(1), PanelRowY(1), 0);      // A
    pc.Click(left, PanelCellX(2), PanelRowY(1), 0);      // B
    pc.Click(right, PanelCellX(3), PanelRowY(1), 0, 2);  // C, right button
    pc.Click(right, PanelCellX(4), PanelRowY(1), 0, 2);  // D, right button
    player.Idle(2 * PlayerInputs::kGap).Type("\r");
    EXPECT_EQ(Enter(), "BBDD");
}

TEST_F(NameEntryTest, AKeyAndAPressTogetherTakeTheKeyFirst) {
    PlayerInputs player(pc);
    const std::uint32_t at = player.Next();
    // Scheduled before the key but for the same instant, so the order in the name comes from the
    // entry and not from the calls here.
    pc.Click(at, PanelCellX(2), PanelRowY(1), 0);  // B
    pc.TypeKeys(at, "k");
    player.Idle(10).Type("\r");
    EXPECT_EQ(Enter(), "kB");
}

TEST_F(NameEntryTest, EnterTakenWithAPressEndsTheEntryAndLeavesLaterKeysWaiting) {
    PlayerInputs player(pc);
    const std::uint32_t at = player.Next();
    pc.TypeKeys(at, "\rab");
    pc.Click(at, PanelCellX(2), PanelRowY(1), 0);  // B
    // Enter is handled before the press, so B is not added, and the keys behind it stay in the
    // keyboard for whoever reads next.
    EXPECT_EQ(Enter(), "");
    EXPECT_EQ(platform::PollKey().view(), "a");
}

TEST_F(NameEntryTest, FinishedEntryFreesThePointerOverTheUpperScreen) {
    PlayerInputs player(pc);
    player.Type("\r");
    Enter();
    // The window is 80 columns by 50 rows: 79 * 8 = 632 and 49 * 8 = 392.
    EXPECT_TRUE(PointerWindowIs(0, 632, 0, 392));
    EXPECT_EQ(pc.mouse.x, 0);
    EXPECT_EQ(pc.mouse.y, 0);
    EXPECT_EQ(pc.screen.text(3, 5, 1), "\xC9");  // the panel stays
}

}  // namespace
