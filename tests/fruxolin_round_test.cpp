#include <gtest/gtest.h>

#include <string>

#include "game/fruit_catch.h"
#include "game/fruit_rain.h"
#include "game/screens.h"

namespace fruxolin {
namespace {

// Ticks until nothing is left in the sky; a round of 90 seconds is far more
// than any item needs to land.
void TickUntilLanded(FruitCatch& round) {
    for (int tick = 0; tick < kRoundTicks && !round.Items().empty(); ++tick) round.Tick();
    ASSERT_TRUE(round.Items().empty());
}

void CatchOne(FruitCatch& round, ItemKind kind) {
    round.Drop(kind, round.BasketColumn());
    TickUntilLanded(round);
}

std::string RowText(const TextScreen& screen, int row) {
    std::string text;
    for (int column = 1; column <= kScreenColumns; ++column)
        text += screen.CharacterAt(row, column);
    return text;
}

TEST(FruitCatchTest, BasketMovesInStepsAndStaysOnTheScreen) {
    FruitCatch round;
    const int start = round.BasketColumn();
    round.Apply(Command::kRight);
    EXPECT_EQ(round.BasketColumn(), start + kBasketStep);
    for (int i = 0; i < 40; ++i) round.Apply(Command::kRight);
    EXPECT_EQ(round.BasketColumn(), kLastBasketColumn);
    for (int i = 0; i < 40; ++i) round.Apply(Command::kLeft);
    EXPECT_EQ(round.BasketColumn(), 1);
}

TEST(FruitCatchTest, OnlyFruitLandingOverTheBasketIsCaught) {
    struct Case {
        int offsetFromBasket;
        bool caught;
    };
    for (const Case& c : {Case{-1, false}, Case{0, true}, Case{kBasketWidth - 1, true},
                          Case{kBasketWidth, false}}) {
        FruitCatch round;
        round.Drop(ItemKind::kLemon, round.BasketColumn() + c.offsetFromBasket);
        TickUntilLanded(round);
        EXPECT_EQ(round.Score(), c.caught ? FruitPoints(ItemKind::kLemon) : 0u)
            << "offset " << c.offsetFromBasket;
        EXPECT_EQ(round.CurrentNotice(), c.caught ? Notice::kCaught : Notice::kMissed);
    }
}

TEST(FruitCatchTest, EveryFifthCatchInARowRaisesTheFactorAndAMissResetsIt) {
    FruitCatch round;
    for (int i = 0; i < 4; ++i) CatchOne(round, ItemKind::kCherry);
    EXPECT_EQ(round.Score(), 40u);
    EXPECT_EQ(round.Factor(), 1);
    CatchOne(round, ItemKind::kCherry);
    EXPECT_EQ(round.Score(), 60u);
    EXPECT_EQ(round.Factor(), 2);
    EXPECT_EQ(round.CurrentNotice(), Notice::kFactorUp);
    EXPECT_EQ(round.LastPoints(), 20);
    for (int i = 0; i < 5; ++i) CatchOne(round, ItemKind::kCherry);
    EXPECT_EQ(round.Factor(), kHighestFactor);

    round.Drop(ItemKind::kCherry, round.BasketColumn() + kBasketWidth);
    TickUntilLanded(round);
    EXPECT_EQ(round.Factor(), 1);
}

TEST(FruitCatchTest, StonesCostPointsInTheBasketOnlyAndNeverMakeTheScoreNegative) {
    FruitCatch round;
    for (int i = 0; i < 5; ++i) CatchOne(round, ItemKind::kGrapes);  // 4 x 20 + 40
    ASSERT_EQ(round.Score(), 120u);
    round.Drop(ItemKind::kStone, round.BasketColumn() + kBasketWidth);
    TickUntilLanded(round);
    EXPECT_EQ(round.Score(), 120u);
    EXPECT_EQ(round.Factor(), 2) << "a dodged stone keeps the streak";

    CatchOne(round, ItemKind::kStone);
    EXPECT_EQ(round.Score(), 70u);
    EXPECT_EQ(round.Factor(), 1);
    EXPECT_EQ(round.CurrentNotice(), Notice::kStoneHit);
    CatchOne(round, ItemKind::kStone);
    CatchOne(round, ItemKind::kStone);
    EXPECT_EQ(round.Score(), 0u);
}

TEST(FruitCatchTest, ItemsFallFasterAsTheRoundGoesOn) {
    const int rows = kBasketRow - kSkyRow;
    struct Case {
        int ticksBefore;
        ItemKind kind;
        int ticksToLand;
    };
    for (const Case& c :
         {Case{0, ItemKind::kCherry, rows * 4}, Case{kTicksPerLevel, ItemKind::kStone, rows * 3},
          Case{2 * kTicksPerLevel, ItemKind::kLemon, rows * 2}, Case{0, ItemKind::kStar, rows}}) {
        FruitCatch round;
        for (int i = 0; i < c.ticksBefore; ++i) round.Tick();
        round.Drop(c.kind, 1);
        int ticks = 0;
        while (!round.Items().empty() && ticks < kRoundTicks) {
            round.Tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksToLand) << "after " << c.ticksBefore << " ticks";
    }
}

TEST(FruitCatchTest, TheRoundEndsAfterNinetySecondsOrOnQuit) {
    FruitCatch round;
    for (int i = 0; i < kRoundTicks - 1; ++i) round.Tick();
    EXPECT_FALSE(round.Over());
    EXPECT_EQ(round.TicksLeft(), 1);
    round.Drop(ItemKind::kStar, round.BasketColumn());
    round.Tick();
    EXPECT_TRUE(round.Over());
    EXPECT_EQ(round.TicksLeft(), 0);
    for (int i = 0; i < 30; ++i) round.Tick();
    EXPECT_EQ(round.Score(), 0u) << "nothing lands after the end";

    FruitCatch quitting;
    quitting.Apply(Command::kQuit);
    EXPECT_TRUE(quitting.Over());
}

TEST(FruitCatchTest, AFullSkyTakesNoMoreItems) {
    FruitCatch round;
    for (std::size_t i = 0; i < FruitCatch::kMostItems + 3; ++i) round.Drop(ItemKind::kCherry, 1);
    EXPECT_EQ(round.Items().size(), FruitCatch::kMostItems);
}

TEST(FruitRainTest, DropsEveryKindAcrossTheWholeWidthAndMoreOftenLater) {
    FruitCatch round;
    FruitRain rain(12345);
    int dropsInLevel[kHighestLevel + 1] = {};
    bool kindSeen[5] = {};
    int leftmost = 80, rightmost = 1;
    while (!round.Over()) {
        const std::size_t before = round.Items().size();
        rain.Tick(round);
        if (round.Items().size() > before) {
            const FallingItem& item = round.Items().back();
            ++dropsInLevel[round.Level()];
            kindSeen[static_cast<int>(item.kind)] = true;
            leftmost = std::min<int>(leftmost, item.column);
            rightmost = std::max<int>(rightmost, item.column);
        }
        round.Tick();
    }
    for (bool seen : kindSeen) EXPECT_TRUE(seen);
    EXPECT_LE(leftmost, 3);
    EXPECT_GE(rightmost, 78);
    // About 8, 12 and 16 in a hundred ticks of 546 in each level.
    EXPECT_GT(dropsInLevel[0], 25);
    EXPECT_GT(dropsInLevel[1], dropsInLevel[0]);
    EXPECT_GT(dropsInLevel[2], dropsInLevel[1]);
}

TEST(FruitCatchScreenTest, TheTopLineShowsScoreTimeAndFactorWhilePlaying) {
    FruitCatch round;
    for (int i = 0; i < 5; ++i) CatchOne(round, ItemKind::kLemon);
    TextScreen screen;
    DrawRound(round, screen);
    const std::string status = RowText(screen, 1);
    EXPECT_NE(status.find("Punkte: 000180"), std::string::npos) << status;
    EXPECT_NE(status.find("Faktor x2"), std::string::npos) << status;
    EXPECT_NE(status.find("Serie! +60"), std::string::npos) << status;
    // 5 catches of 88 ticks each: 1,198 ticks or 66 seconds left.
    EXPECT_NE(status.find("Zeit: 1:06"), std::string::npos) << status;
}

TEST(FruitCatchScreenTest, ItemsAndTheBasketStandWhereTheRoundHasThem) {
    FruitCatch round;
    round.Apply(Command::kLeft);
    round.Drop(ItemKind::kCherry, 10);
    for (int i = 0; i < 8; ++i) round.Tick();
    TextScreen screen;
    DrawRound(round, screen);
    EXPECT_EQ(screen.CharacterAt(kSkyRow + 2, 10), '\x03');  // heart
    EXPECT_EQ(screen.CharacterAt(kBasketRow, round.BasketColumn()), '\xC8');
    EXPECT_EQ(screen.CharacterAt(kBasketRow, round.BasketColumn() + kBasketWidth - 1), '\xBC');
    EXPECT_EQ(screen.CharacterAt(kBasketRow, round.BasketColumn() + kBasketWidth), '\xB0');
}

TEST(FruitCatchScreenTest, TheEndBoxShowsTheFinalScoreOverTheField) {
    TextScreen screen;
    DrawRound(FruitCatch{}, screen);
    DrawRoundEnd(1234, screen);
    EXPECT_NE(RowText(screen, 12).find("Punkte: 001234"), std::string::npos);
    EXPECT_EQ(screen.CharacterAt(kBasketRow, 1), '\xB0') << "the field stays visible";
}

}  // namespace
}  // namespace fruxolin
