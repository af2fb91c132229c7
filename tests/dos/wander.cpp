// Stands in for a game that leaves the score 2468 and, before it ends,
// goes where the WANDER setting says: "Z:" makes that drive the current
// one, any other value is the folder to change to, from the root ("\SUB")
// or from the current folder ("SUB"). DOS shares both with the launcher.
#include <cstdint>
#include <string_view>

#include "game/hand_over.h"
#include "game/psp_chain.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/file_calls.h"

namespace {

constexpr std::uint32_t kScore = 2468;

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

}  // namespace

int main() {
    const std::uint16_t psp = platform::dos::OwnSegment();
    const fruxolin::MemoryBlock game = fruxolin::BlockOf(psp, ReadWord);
    const fruxolin::MemoryBlock launcher = fruxolin::LauncherBlock(psp, ReadWord);
    const std::uint32_t used = std::uint32_t{platform::dos::OccupiedParagraphs()} * 16;
    fruxolin::LeaveScore(fruxolin::FindHandOverPlace(launcher.End(), psp, game.bytes, used), kScore,
                         [psp](std::uint16_t offset, std::uint8_t value) {
                             platform::dos::FarWriteByte(psp, offset, value);
                         });

    const platform::dos::EnvironmentValue place = platform::dos::OwnEnvironmentValue("WANDER=");
    const std::string_view to(place.data());
    if (to.size() == 2 && to[1] == ':') {
        platform::files::SelectDrive(static_cast<std::uint8_t>((to[0] | 0x20) - 'a'));
    } else {
        platform::files::ChangeFolder(place.data());
    }
    return 0;
}
