// Stands in for a game that leaves the score 2468 and, before it ends,
// goes where the WANDER setting says: "Z:" makes that drive the current
// one, any other value is the folder to change to, from the root ("\SUB")
// or from the current folder ("SUB"). DOS shares both with the launcher.
#include <cstdint>
#include <string_view>

#include "platform/dos/own_environment.h"
#include "platform/file_calls.h"
#include "tests/dos/stand_in_score.h"

namespace {

constexpr std::uint32_t kScore = 2468;

}  // namespace

int main() {
    const stand_in::GameMemory memory = stand_in::OwnMemory();
    stand_in::LeaveScore(memory, stand_in::ScorePlace(memory), kScore);

    const platform::dos::EnvironmentValue place = platform::dos::OwnEnvironmentValue("WANDER=");
    const std::string_view to(place.data());
    if (to.size() == 2 && to[1] == ':') {
        platform::files::SelectDrive(static_cast<std::uint8_t>((to[0] | 0x20) - 'a'));
    } else {
        platform::files::ChangeFolder(place.data());
    }
    return 0;
}
