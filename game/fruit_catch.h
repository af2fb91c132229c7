// The rules of one round: fruit and stones fall from the sky, the player
// moves a basket along the bottom to catch the fruit and dodge the stones.
// The round runs on timer ticks (the BIOS clock's 18.2 a second), so it
// plays at the same pace on any machine and can be stepped in tests.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace fruxolin {

inline constexpr int kSkyRow = 2;  // where items appear
inline constexpr int kBasketRow = 24;
inline constexpr int kBasketWidth = 7;
inline constexpr int kBasketStep = 3;  // columns per key press
inline constexpr int kLastBasketColumn = 80 - kBasketWidth + 1;

inline constexpr std::uint16_t kRoundTicks = 1'638;   // 90 seconds
inline constexpr std::uint16_t kTicksPerLevel = 546;  // 30 seconds
inline constexpr int kHighestLevel = 2;
inline constexpr int kHighestFactor = 3;
inline constexpr std::uint16_t kStonePenalty = 50;

enum class ItemKind : std::uint8_t { kCherry, kGrapes, kLemon, kStar, kStone };

// Points a caught fruit is worth before the streak factor; stones cost
// kStonePenalty instead.
std::uint16_t FruitPoints(ItemKind kind);

enum class Command : std::uint8_t { kLeft, kRight, kQuit };

struct FallingItem {
    ItemKind kind;
    std::uint8_t column;
    std::uint8_t row;
    std::uint8_t ticksToNextRow;
};

// What the status line tells the player about the last landing.
enum class Notice : std::uint8_t { kNone, kCaught, kFactorUp, kStoneHit, kMissed };

class FruitCatch {
public:
    static constexpr std::size_t kMostItems = 24;

    void Apply(Command command);
    // One timer tick: every item falls as its speed says, items reaching
    // the bottom land in the basket or on the ground, the clock runs down.
    void Tick();
    // A new item in the sky at column 1 to 80; ignored when the sky is full.
    void Drop(ItemKind kind, int column);

    bool Over() const { return quit_ || elapsedTicks_ >= kRoundTicks; }
    std::uint32_t Score() const { return score_; }
    int BasketColumn() const { return basketColumn_; }  // the leftmost one
    int Factor() const;
    int Level() const;
    std::uint16_t TicksLeft() const { return Over() ? 0 : kRoundTicks - elapsedTicks_; }
    Notice CurrentNotice() const { return noticeTicks_ > 0 ? notice_ : Notice::kNone; }
    std::uint16_t LastPoints() const { return lastPoints_; }
    std::span<const FallingItem> Items() const { return {items_.data(), itemCount_}; }

private:
    void Land(const FallingItem& item);
    void Tell(Notice notice, std::uint16_t points);

    std::array<FallingItem, kMostItems> items_{};
    std::size_t itemCount_ = 0;
    std::uint32_t score_ = 0;
    int basketColumn_ = (kLastBasketColumn + 1) / 2;
    int streak_ = 0;
    std::uint16_t elapsedTicks_ = 0;
    bool quit_ = false;
    Notice notice_ = Notice::kNone;
    std::uint16_t noticeTicks_ = 0;
    std::uint16_t lastPoints_ = 0;
};

}  // namespace fruxolin
