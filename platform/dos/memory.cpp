// Conventional memory: where the part the program keeps while a child runs
// ends, and byte access to any of it.
#include <cstdint>

#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

namespace platform {
namespace {

constexpr std::uint16_t kBlockParagraphs = 3;  // in the memory control block

// Linear address of the first byte past the block the program holds now.
// The memory control block right below the PSP tells its real size; the
// PSP's word for the top of memory is only what DOS gave at the start.
std::uint32_t BlockTop() {
    const std::uint16_t psp = dos::OwnSegment();
    const std::uint16_t paragraphs =
        dos::FarReadWord(static_cast<std::uint16_t>(psp - 1), kBlockParagraphs);
    return (std::uint32_t{psp} + paragraphs) * 16;
}

}  // namespace

std::uint32_t KeptMemoryEnd() {
    return (std::uint32_t{dos::OwnSegment()} + dos::KeptParagraphs(dos::OwnProgramFile())) * 16;
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    return dos::FarReadByte(segment, offset);
}

void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value) {
    // Above our block lies memory of others (the BIOS's, a program a child
    // left resident): never write there, however the range was worked out.
    const std::uint32_t start = std::uint32_t{segment} * 16 + offset;
    const std::uint32_t top = BlockTop();
    if (start >= top) return;
    if (top - start < count) count = static_cast<std::uint16_t>(top - start);
    // A word a step, and the odd byte at the end; the compiled code relies
    // on DS = ES = SS, so ES is put back at once.
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "shrw $1, %%cx\n\t"
        "rep stosw\n\t"
        "adcw %%cx, %%cx\n\t"
        "rep stosb\n\t"
        "popw %%es"
        : "+D"(offset), "+c"(count)
        : "a"(static_cast<std::uint16_t>(value * 0x0101)), [segment] "r"(segment)
        : "cc", "memory");
}

}  // namespace platform
