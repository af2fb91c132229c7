// Conventional memory: what the program holds beyond what it occupies, and
// byte access to any of it.
#include <cstdint>

#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

namespace platform {
namespace {

constexpr std::uint16_t kPspMemoryTop = 0x02;  // first paragraph past our block

}  // namespace

std::uint32_t FreeMemory() {
    const std::uint16_t segment = dos::OwnSegment();
    const std::uint32_t top = std::uint32_t{dos::FarReadWord(segment, kPspMemoryTop)} * 16;
    const std::uint32_t occupiedEnd = (std::uint32_t{segment} + dos::OccupiedParagraphs()) * 16;
    return top - occupiedEnd;
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    return dos::FarReadByte(segment, offset);
}

void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value) {
    for (std::uint16_t i = 0; i < count; ++i) {
        dos::FarWriteByte(segment, static_cast<std::uint16_t>(offset + i), value);
    }
}

}  // namespace platform
