// Stays resident and holds every switch to graphics mode 12h for half a
// second from now on (holdmode_hook.S): a scenario can grab the text
// screen that stood right before it, however fast a program got there.
#include <cstdint>

#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"

extern "C" {
extern std::uint32_t holdmode_old;
void holdmode_hook();
}

int main() {
    namespace dos = platform::dos;
    constexpr std::uint8_t kVideoVector = 0x10;
    constexpr std::uint16_t kVectorAt = kVideoVector * 4;
    holdmode_old =
        std::uint32_t{dos::FarReadWord(0, kVectorAt + 2)} << 16 | dos::FarReadWord(0, kVectorAt);
    // DOS sets both words of the vector at once (DS:DX, DS = CS here).
    platform::Registers set{.ax = dos::DosAx(DOS_SET_VECTOR, kVideoVector),
                            .dx = dos::OwnOffset(reinterpret_cast<const void*>(holdmode_hook))};
    dos::CallDos(set);
    platform::Registers stay{.ax = 0x3100, .dx = dos::OccupiedParagraphs()};
    dos::CallDos(stay);
    return 0;
}
