// Searching conventional memory in place with the string instruction made
// for it: one step a byte, where a read through a call costs tens.
#include <cstdint>

#include "platform/dos_services.h"

namespace platform {

std::uint16_t FindByte(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                       std::uint8_t value) {
    // With no byte to compare, the scan would leave the zero flag as it
    // found it.
    if (count == 0) return 0;
    std::uint16_t left = count;
    bool found;
    // The compiled code relies on ES = DS: it is put back at once.
    asm volatile(
        "pushw %%es\n\t"
        "movw %[segment], %%es\n\t"
        "repne scasb\n\t"
        "popw %%es"
        : "+c"(left), "+D"(offset), "=@ccz"(found)
        : [segment] "r"(segment), "a"(value)
        : "memory");
    // The scan stops one past the byte found.
    return found ? static_cast<std::uint16_t>(count - left - 1) : count;
}

}  // namespace platform
