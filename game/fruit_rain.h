// Where and what falls: at every tick the sky may let go of one item, more
// often as the round's level rises; stones and the rare star among fruit.
#pragma once

#include <cstdint>

#include "game/fruit_catch.h"
#include "game/random_numbers.h"

namespace fruxolin {

class FruitRain {
public:
    explicit FruitRain(std::uint32_t seed) : random_(seed) {}

    void Tick(FruitCatch& round);

private:
    ItemKind PickKind();

    RandomNumbers random_;
};

}  // namespace fruxolin
