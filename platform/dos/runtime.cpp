// What the compiler expects of a C++ runtime in freestanding 16-bit code.
// The string instructions rely on ES = DS, which holds everywhere outside
// the interrupt wrappers.
#include <cstddef>

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
    void* to = destination;
    asm volatile("rep movsb" : "+D"(to), "+S"(source), "+c"(count) : : "memory");
    return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
    if (destination <= source || count == 0) {
        return memcpy(destination, source, count);
    }
    // Overlap with the source below: copy from the top down.
    char* to = static_cast<char*>(destination) + count - 1;
    const char* from = static_cast<const char*>(source) + count - 1;
    asm volatile("std\n\trep movsb\n\tcld" : "+D"(to), "+S"(from), "+c"(count) : : "memory");
    return destination;
}

void* memset(void* destination, int value, std::size_t count) {
    void* to = destination;
    asm volatile("rep stosb" : "+D"(to), "+c"(count) : "a"(value) : "memory");
    return destination;
}

std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

int memcmp(const void* left, const void* right, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return a[i] - b[i];
        }
    }
    return 0;
}

// A pure virtual call is a fault of the program itself: end it at once.
[[noreturn]] void __cxa_pure_virtual() {
    asm volatile("movw $0x4cff, %ax\n\tint $0x21");
    __builtin_unreachable();
}

}  // extern "C"
