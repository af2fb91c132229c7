// Conventional memory: what the program holds beyond what it occupies, and
// byte access to any of it.
#include <cstdint>

#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

namespace platform {
namespace {

constexpr std::uint16_t kPspMemoryTop = 0x02;  // first paragraph past our block

// Linear address of the first byte past the block DOS gave us.
std::uint32_t BlockTop() {
    return std::uint32_t{dos::FarReadWord(dos::OwnSegment(), kPspMemoryTop)} * 16;
}

}  // namespace

std::uint32_t FreeMemory() {
    const std::uint32_t occupiedEnd =
        (std::uint32_t{dos::OwnSegment()} + dos::OccupiedParagraphs()) * 16;
    return BlockTop() - occupiedEnd;
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    return dos::FarReadByte(segment, offset);
}

void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value) {
    // Above our block lies memory of others (the BIOS's, a resident
    // program's): never write there, however the range was worked out.
    const std::uint32_t start = std::uint32_t{segment} * 16 + offset;
    const std::uint32_t top = BlockTop();
    for (std::uint16_t i = 0; i < count && start + i < top; ++i) {
        dos::FarWriteByte(segment, static_cast<std::uint16_t>(offset + i), value);
    }
}

}  // namespace platform
