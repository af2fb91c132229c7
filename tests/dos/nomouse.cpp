// Leaves the machine as if no mouse driver were loaded: points the INT 33h
// vector at 0000:0000 and ends. DOS keeps the vector for the programs run
// after it.
#include <cstdint>

#include "platform/dos/real_mode.h"

int main() {
    constexpr std::uint16_t kMouseVector = 0x33 * 4;
    for (std::uint16_t i = 0; i < 4; ++i) {
        platform::dos::FarWriteByte(0, kMouseVector + i, 0);
    }
    return 0;
}
