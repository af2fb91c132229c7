// A small linear congruential generator: enough variety for where fruit
// falls, and the same sequence for the same seed, which the tests rely on.
#pragma once

#include <cstdint>

namespace fruxolin {

class RandomNumbers {
public:
    explicit constexpr RandomNumbers(std::uint32_t seed) : state_(seed) {}

    // A number from 0 to limit - 1, for a limit from 1 to 65,536. The high
    // bits are used because the low bits of such a generator repeat quickly.
    constexpr std::uint32_t Below(std::uint32_t limit) {
        state_ = state_ * 1'103'515'245u + 12'345u;
        return ((state_ >> 16) * limit) >> 16;
    }

private:
    std::uint32_t state_;
};

}  // namespace fruxolin
