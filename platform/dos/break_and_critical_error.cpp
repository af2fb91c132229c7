#include "platform/dos/break_and_critical_error.h"

#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

extern "C" {
void BreakHandler();
void CriticalErrorHandler();
// Written by CriticalErrorHandler: the error code, and 1 above it.
volatile std::uint16_t criticalError;
}

namespace platform {
namespace {

constexpr std::uint8_t kBreakVector = 0x23;
constexpr std::uint8_t kCriticalErrorVector = 0x24;

struct Vector {
    std::uint16_t offset;
    std::uint16_t segment;
};

struct Vectors {
    bool taken = false;
    Vector breakHandler{};
    Vector criticalErrorHandler{};
};

Vectors found;

Vector GetVector(std::uint8_t number) {
    std::uint16_t ax = static_cast<std::uint16_t>(0x3500 | number);
    std::uint16_t offset;
    asm volatile(
        "pushw %%es\n\t"
        "pushl %%ebp\n\t"
        "int $0x21\n\t"
        "movw %%es, %%ax\n\t"
        "popl %%ebp\n\t"
        "popw %%es"
        : "+a"(ax), "=b"(offset)
        :
        : "cx", "dx", "si", "di", "memory");
    return {offset, ax};
}

void SetVector(std::uint8_t number, Vector vector) {
    asm volatile(
        "pushw %%ds\n\t"
        "pushl %%ebp\n\t"
        "movw %[segment], %%ds\n\t"
        "int $0x21\n\t"
        "popl %%ebp\n\t"
        "popw %%ds"
        :
        : "a"(static_cast<std::uint16_t>(0x2500 | number)),
          "d"(vector.offset), [segment] "b"(vector.segment)
        : "cx", "si", "di", "memory");
}

Vector Own(void (*handler)()) {
    return {static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler)),
            dos::OwnSegment()};
}

}  // namespace

void TakeOverBreakAndCriticalErrors() {
    found = {true, GetVector(kBreakVector), GetVector(kCriticalErrorVector)};
    dos::SetOwnVectors();
}

namespace dos {

void PutBackFoundVectors() {
    if (!found.taken) return;
    SetVector(kBreakVector, found.breakHandler);
    SetVector(kCriticalErrorVector, found.criticalErrorHandler);
}

void SetOwnVectors() {
    if (!found.taken) return;
    SetVector(kBreakVector, Own(BreakHandler));
    SetVector(kCriticalErrorVector, Own(CriticalErrorHandler));
}

std::int16_t TakeCriticalError() {
    const std::uint16_t taken = criticalError;
    criticalError = 0;
    return taken >> 8 ? static_cast<std::int16_t>(taken & 0xFF) : -1;
}

}  // namespace dos
}  // namespace platform
