#include "game/fruit_catch.h"

#include <algorithm>

#include "game/decimal_text.h"

namespace fruxolin {

namespace {

constexpr int kCatchesPerFactor = 5;
constexpr std::uint16_t kNoticeTicks = 18;  // about a second

// Ticks an item of this kind takes for one row at a level: everything
// speeds up as the round goes on, and the star is always quick.
std::uint8_t TicksPerRow(ItemKind kind, int level) {
    if (kind == ItemKind::kStar) return 1;
    return static_cast<std::uint8_t>(4 - std::clamp(level, 0, kHighestLevel));
}

}  // namespace

std::uint16_t FruitPoints(ItemKind kind) {
    switch (kind) {
        case ItemKind::kCherry: return 10;
        case ItemKind::kGrapes: return 20;
        case ItemKind::kLemon: return 30;
        case ItemKind::kStar: return 100;
        case ItemKind::kStone: return 0;
    }
    return 0;
}

void FruitCatch::Apply(Command command) {
    switch (command) {
        case Command::kLeft: basketColumn_ = std::max(1, basketColumn_ - kBasketStep); break;
        case Command::kRight:
            basketColumn_ = std::min(kLastBasketColumn, basketColumn_ + kBasketStep);
            break;
        case Command::kQuit: quit_ = true; break;
    }
}

void FruitCatch::Drop(ItemKind kind, int column) {
    if (itemCount_ == items_.size() || column < 1 || column > 80) return;
    const std::uint8_t ticks = TicksPerRow(kind, Level());
    items_[itemCount_++] = {kind, static_cast<std::uint8_t>(column), kSkyRow, ticks};
}

void FruitCatch::Tick() {
    if (Over()) return;
    ++elapsedTicks_;
    if (noticeTicks_ > 0) --noticeTicks_;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < itemCount_; ++i) {
        FallingItem item = items_[i];
        if (--item.ticksToNextRow == 0) {
            ++item.row;
            item.ticksToNextRow = TicksPerRow(item.kind, Level());
        }
        if (item.row == kBasketRow)
            Land(item);
        else
            items_[kept++] = item;
    }
    itemCount_ = kept;
}

void FruitCatch::Land(const FallingItem& item) {
    const bool inBasket =
        item.column >= basketColumn_ && item.column < basketColumn_ + kBasketWidth;
    if (item.kind == ItemKind::kStone) {
        if (!inBasket) return;
        streak_ = 0;
        score_ -= std::min<std::uint32_t>(score_, kStonePenalty);
        Tell(Notice::kStoneHit, kStonePenalty);
        return;
    }
    if (!inBasket) {
        streak_ = 0;
        Tell(Notice::kMissed, 0);
        return;
    }
    const int factorBefore = Factor();
    ++streak_;
    const std::uint16_t points = static_cast<std::uint16_t>(FruitPoints(item.kind) * Factor());
    score_ = std::min<std::uint32_t>(score_ + points, kHighestScore);
    Tell(Factor() > factorBefore ? Notice::kFactorUp : Notice::kCaught, points);
}

void FruitCatch::Tell(Notice notice, std::uint16_t points) {
    notice_ = notice;
    lastPoints_ = points;
    noticeTicks_ = kNoticeTicks;
}

int FruitCatch::Factor() const {
    return std::min(kHighestFactor, 1 + streak_ / kCatchesPerFactor);
}

int FruitCatch::Level() const {
    return std::min<int>(kHighestLevel, elapsedTicks_ / kTicksPerLevel);
}

}  // namespace fruxolin
