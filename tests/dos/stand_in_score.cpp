#include "tests/dos/stand_in_score.h"

#include "game/dos/pc_access.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"

namespace stand_in {

namespace {

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

}  // namespace

GameMemory OwnMemory() {
    const std::uint16_t psp = platform::dos::OwnSegment();
    return {.psp = psp,
            .game = fruxolin::BlockOf(psp, ReadWord),
            .launcher = fruxolin::dos::FindLauncher(psp),
            .usedBytes = std::uint32_t{platform::dos::OccupiedParagraphs()} * 16};
}

fruxolin::HandOverPlace ScorePlace(const GameMemory& memory, std::uint32_t after) {
    return fruxolin::FindHandOverPlace(memory.launcher.End() + after, memory.psp, memory.game.bytes,
                                       memory.usedBytes);
}

void LeaveScore(const GameMemory& memory, fruxolin::HandOverPlace place, std::uint32_t score) {
    fruxolin::LeaveScore(place, score,
                         [psp = memory.psp](std::uint16_t offset, std::uint8_t value) {
                             platform::dos::FarWriteByte(psp, offset, value);
                         });
}

}  // namespace stand_in
