// What the compiler expects of a C++ runtime in freestanding 16-bit code.
// The string instructions rely on ES = DS, which holds everywhere outside
// the interrupt wrappers. Each is kept although nothing seems to call it:
// the compiler itself emits calls to them, also after link-time
// optimisation has decided what is used.
#include <cstddef>

#include "dos_calls.h"

extern "C" {

[[gnu::used]] void* memcpy(void* destination, const void* source, std::size_t count) {
    void* to = destination;
    asm volatile("rep movsb" : "+D"(to), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

[[gnu::used]] void* memmove(void* destination, const void* source, std::size_t count) {
    if (destination <= source || count == 0) {
        return memcpy(destination, source, count);
    }
    // Overlap with the source below: copy from the top down.
    char* to = static_cast<char*>(destination) + count - 1;
    const char* from = static_cast<const char*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
    return destination;
}

[[gnu::used]] void* memset(void* destination, int value, std::size_t count) {
    void* to = destination;
    asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
    return destination;
}

[[gnu::used]] std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

[[gnu::used]] int memcmp(const void* left, const void* right, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] - b[i];
        }
    }
    return 0;
}

[[gnu::used]] void* memchr(const void* memory, int value, std::size_t count) {
    // With no byte to compare, the scan would leave the zero flag as it
    // found it.
    if (count == 0) return nullptr;
    const void* at = memory;
    bool found;
    asm volatile("repne scasb" : "+D"(at), "+c"(count), "=@ccz"(found) : "a"(value) : "memory");
    // The scan stops one past the byte found.
    return found ? const_cast<char*>(static_cast<const char*>(at) - 1) : nullptr;
}

// A pure virtual call or a failed library check is a fault of the program
// itself, with nobody to report it to: end at once.
[[noreturn]] static void EndOnProgramFault() {
    asm volatile("int %[dos]"
                 :
                 : "a"(static_cast<unsigned short>(DOS_EXIT << 8 | DOS_FAULT_RETURN_CODE)),
                   [dos] "i"(DOS_INTERRUPT));
    __builtin_unreachable();
}

void __cxa_pure_virtual() {
    EndOnProgramFault();
}

}  // extern "C"

// Where the header-only library would throw; exceptions are off.
namespace std {
[[noreturn]] void __throw_out_of_range_fmt(const char*, ...) {
    EndOnProgramFault();
}
}  // namespace std
