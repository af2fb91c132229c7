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

constexpr std::uint8_t kBreakVector = DOS_BREAK_VECTOR;
constexpr std::uint8_t kCriticalErrorVector = DOS_CRITICAL_ERROR_VECTOR;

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
    std::uint16_t ax = dos::DosAx(DOS_GET_VECTOR, number);
    std::uint16_t offset;
    asm volatile(
        "pushw %%es\n\t"
        "pushl %%ebp\n\t"
        "int %[dos]\n\t"
        "movw %%es, %%ax\n\t"
        "popl %%ebp\n\t"
        "popw %%es"
        : "+a"(ax), "=b"(offset)
        : [dos] "i"(DOS_INTERRUPT)
        : "cx", "dx", "si", "di", "memory");
    return {offset, ax};
}

void SetVector(std::uint8_t number, Vector vector) {
    asm volatile(
        "pushw %%ds\n\t"
        "pushl %%ebp\n\t"
        "movw %[segment], %%ds\n\t"
        "int %[dos]\n\t"
        "popl %%ebp\n\t"
        "popw %%ds"
        :
        : "a"(dos::DosAx(DOS_SET_VECTOR, number)),
          "d"(vector.offset), [segment] "b"(vector.segment), [dos] "i"(DOS_INTERRUPT)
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
