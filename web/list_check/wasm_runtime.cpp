// The little the check's C++ needs beyond header code, for a module that
// is used once and dropped: memory is taken and never given back, and any
// failure the C++ library would throw stops the module.
#include <cstddef>
#include <new>

namespace {

constexpr std::size_t kPageBytes = 65536;
constexpr std::size_t kAlignment = 8;

}  // namespace

// The linker's end of the static data: the heap starts there.
extern "C" unsigned char __heap_base;

void* operator new(std::size_t size) {
    static std::size_t next = reinterpret_cast<std::size_t>(&__heap_base);
    const std::size_t start = (next + kAlignment - 1) & ~(kAlignment - 1);
    const std::size_t end = start + size;
    const std::size_t have = __builtin_wasm_memory_size(0) * kPageBytes;
    if (end > have && __builtin_wasm_memory_grow(0, (end - have + kPageBytes - 1) / kPageBytes) ==
                          ~std::size_t{0})
        __builtin_trap();
    next = end;
    return reinterpret_cast<void*>(start);
}

void operator delete(void*) noexcept {}
void operator delete(void*, std::size_t) noexcept {}

extern "C" {

void* memcpy(void* target, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    for (std::size_t i = 0; i < count; ++i) to[i] = from[i];
    return target;
}

void* memmove(void* target, const void* source, std::size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    const auto* from = static_cast<const unsigned char*>(source);
    if (to < from) return memcpy(target, source, count);
    for (std::size_t i = count; i > 0; --i) to[i - 1] = from[i - 1];
    return target;
}

void* memset(void* target, int value, std::size_t count) {
    auto* to = static_cast<unsigned char*>(target);
    for (std::size_t i = 0; i < count; ++i) to[i] = static_cast<unsigned char>(value);
    return target;
}

int memcmp(const void* first, const void* second, std::size_t count) {
    const auto* a = static_cast<const unsigned char*>(first);
    const auto* b = static_cast<const unsigned char*>(second);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

std::size_t strlen(const char* text) {
    std::size_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

}  // extern "C"

namespace std {

void __throw_bad_alloc() {
    __builtin_trap();
}
void __throw_bad_array_new_length() {
    __builtin_trap();
}
void __throw_length_error(const char*) {
    __builtin_trap();
}
void __throw_logic_error(const char*) {
    __builtin_trap();
}
void __throw_out_of_range_fmt(const char*, ...) {
    __builtin_trap();
}

}  // namespace std
