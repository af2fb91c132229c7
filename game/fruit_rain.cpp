#include "game/fruit_rain.h"

namespace fruxolin {

namespace {

// Chance of a drop per tick, in hundredths, at level 0; each level adds
// kDropChanceStep.
constexpr std::uint32_t kDropChance = 8;
constexpr std::uint32_t kDropChanceStep = 4;

// Of every 20 items: 7 cherries, 5 grapes, 4 lemons, 3 stones, 1 star.
struct KindShare {
    ItemKind kind;
    std::uint32_t share;
};
constexpr KindShare kKindShares[] = {
    {ItemKind::kCherry, 7}, {ItemKind::kGrapes, 5}, {ItemKind::kLemon, 4},
    {ItemKind::kStone, 3},  {ItemKind::kStar, 1},
};
constexpr std::uint32_t kAllShares = 20;

}  // namespace

void FruitRain::Tick(FruitCatch& round) {
    if (round.Over()) return;
    const auto chance = kDropChance + kDropChanceStep * static_cast<std::uint32_t>(round.Level());
    if (random_.Below(100) >= chance) return;
    const ItemKind kind = PickKind();
    round.Drop(kind, 1 + static_cast<int>(random_.Below(80)));
}

ItemKind FruitRain::PickKind() {
    std::uint32_t pick = random_.Below(kAllShares);
    for (const KindShare& entry : kKindShares) {
        if (pick < entry.share) return entry.kind;
        pick -= entry.share;
    }
    return ItemKind::kCherry;
}

}  // namespace fruxolin
