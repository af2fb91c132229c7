// Searching conventional memory with the string instructions made for it:
// REPNE SCASB runs to each place the first byte stands, REPE CMPSB checks
// the rest there, SCASB in a loop counts a value; a step a byte, where a
// read through a call costs tens.
#include <cstdint>
#include <string_view>

#include "platform/dos_services.h"

namespace platform {

std::uint16_t FindInMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                           std::string_view bytes) {
    if (bytes.empty()) return 0;
    if (count < bytes.size()) return count;
    const auto rest = static_cast<std::uint16_t>(bytes.size() - 1);
    // Where an occurrence may start, so that none is read past the count.
    auto starts = static_cast<std::uint16_t>(count - rest);
    std::uint16_t at = offset;
    // The compiled code relies on DS = ES = SS: ES is put back at once.
    while (starts != 0) {
        bool firstFound;
        asm volatile(
            "pushw %%es\n\t"
            "movw %[segment], %%es\n\t"
            "repne scasb\n\t"
            "popw %%es"
            : "+D"(at), "+c"(starts), "=@ccz"(firstFound)
            : "a"(bytes[0]), [segment] "r"(segment)
            : "memory");
        if (!firstFound) break;
        // AT is past the first byte now, where the rest must follow.
        const char* expected = bytes.data() + 1;
        std::uint16_t compared = at;
        std::uint16_t left = rest;
        bool same = true;
        if (left != 0) {
            asm volatile(
                "pushw %%es\n\t"
                "movw %[segment], %%es\n\t"
                "repe cmpsb\n\t"
                "popw %%es"
                : "+S"(expected), "+D"(compared), "+c"(left), "=@ccz"(same)
                : [segment] "r"(segment)
                : "memory");
        }
        if (same) return static_cast<std::uint16_t>(at - 1 - offset);
    }
    return count;
}

std::uint16_t CountBytes(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                         std::uint8_t value) {
    std::uint16_t holding = 0;
    if (count == 0) return 0;
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "1:\n\t"
        "scasb\n\t"
        "jne 2f\n\t"
        "incw %[holding]\n\t"
        "2:\n\t"
        "loop 1b\n\t"
        "popw %%es"
        : "+D"(offset), "+c"(count), [holding] "+r"(holding)
        : "a"(value), [segment] "r"(segment)
        : "cc", "memory");
    return holding;
}

}  // namespace platform
