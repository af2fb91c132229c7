// Copying conventional memory into the program's own with the string
// instruction made for it: a step a byte, where a read through a call
// costs tens.
#include <cstdint>

#include "platform/dos_services.h"

namespace platform {

void ReadMemory(std::uint16_t segment, std::uint16_t offset, std::span<char> into) {
    const char* to = into.data();
    std::size_t count = into.size();
    // The compiled code relies on DS = ES = SS: DS is put back at once.
    asm volatile(
        "pushw %%ds\n\t"
        "movw %[segment], %%ds\n\t"
        "rep movsb\n\t"
        "popw %%ds"
        : "+S"(offset), "+D"(to), "+c"(count)
        : [segment] "r"(segment)
        : "memory");
}

}  // namespace platform
