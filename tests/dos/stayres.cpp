// Stands in for a game that leaves a program resident when it ends, as the
// STAYRES setting asks:
// - "above": it stays resident itself, its image kept right above the
//   command interpreter's memory, which is right above the launcher's;
// - "window": it leaves a block of 1 KiB, filled with EEh, 60,000 bytes
//   above the end of the launcher's block, inside the score window, and
//   ends. Run again, it is loaded above that block (the larger free
//   memory is there) and checks the block instead. STAYRES.TXT says
//   "placed=1" or "intact=" 1 or 0.
// Leaves no score.
#include <cstdint>
#include <string_view>

#include "game/dos/pc_access.h"
#include "game/psp_chain.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "saving/record_file.h"

namespace {

constexpr std::uint32_t kAboveLauncher = 60'000;
constexpr std::uint16_t kBlockParagraphs = 64;
constexpr std::uint8_t kFill = 0xEE;
// An owner DOS never frees a block of when a program ends: its own.
constexpr std::uint16_t kDosOwner = 8;
constexpr std::uint8_t kChainedBlock = 'M';

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

void Report(std::string_view line) {
    saving::OpenRecordFile("STAYRES.TXT", static_cast<std::uint16_t>(line.size()));
    saving::WriteRecord(1, {line.data(), line.size()});
    saving::CloseRecordFile();
}

bool Intact(std::uint16_t block) {
    const auto header = static_cast<std::uint16_t>(block - 1);
    if (platform::dos::FarReadByte(header, 0) != kChainedBlock ||
        ReadWord(header, 1) != kDosOwner || ReadWord(header, 3) != kBlockParagraphs) {
        return false;
    }
    for (std::uint16_t i = 0; i < kBlockParagraphs * 16; ++i) {
        if (platform::dos::FarReadByte(block, i) != kFill) return false;
    }
    return true;
}

// Our own block shrinks to end right below the block's header, so that
// DOS places the block there.
void Place(std::uint16_t psp, std::uint16_t block) {
    platform::Registers shrink{.ax = 0x4A00, .bx = static_cast<std::uint16_t>(block - 1 - psp)};
    platform::dos::CallDos(shrink);
    platform::Registers allocate{.ax = 0x4800, .bx = kBlockParagraphs};
    if ((platform::dos::CallDos(allocate) & platform::dos::kCarryFlag) || allocate.ax != block) {
        Report("placed=0");
        return;
    }
    for (std::uint16_t i = 0; i < kBlockParagraphs * 16; ++i) {
        platform::dos::FarWriteByte(block, i, kFill);
    }
    const auto header = static_cast<std::uint16_t>(block - 1);
    platform::dos::FarWriteByte(header, 1, kDosOwner);
    platform::dos::FarWriteByte(header, 2, 0);
    Report("placed=1");
}

}  // namespace

int main() {
    const std::uint16_t psp = platform::dos::OwnSegment();
    const platform::dos::EnvironmentValue order = platform::dos::OwnEnvironmentValue("STAYRES=");
    if (std::string_view(order.data()) == "window") {
        const fruxolin::MemoryBlock launcher = fruxolin::dos::FindLauncher(psp);
        const auto block = static_cast<std::uint16_t>((launcher.End() + kAboveLauncher) / 16);
        if (psp < block) {
            Place(psp, block);
        } else {
            Report(Intact(block) ? "intact=1" : "intact=0");
        }
        return 0;
    }
    platform::Registers stay{.ax = 0x3100, .dx = platform::dos::OccupiedParagraphs()};
    platform::dos::CallDos(stay);
    return 0;
}
