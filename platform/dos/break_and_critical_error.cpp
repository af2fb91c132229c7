#include "platform/dos/break_and_critical_error.h"

#include "platform/dos/psp_layout.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"

extern "C" {
void BreakHandler();
void CriticalErrorHandler();
// Written by CriticalErrorHandler: the error code, and 1 above it. Only
// met between a file call and the look after it, never while a child runs:
// it lies in the memory lent to the child (platform/dos/com_program.ld).
[[gnu::section(".lent")]] volatile std::uint16_t criticalError;
}

namespace platform {
namespace {

constexpr std::uint8_t kBreakVector = DOS_BREAK_VECTOR;
constexpr std::uint8_t kCriticalErrorVector = DOS_CRITICAL_ERROR_VECTOR;

struct Vector {
    std::uint16_t offset;
    std::uint16_t segment;
};

// The vector DOS had in force when the program started, which it keeps in
// the PSP to put back at the program's end.
Vector Found(std::uint16_t pspOffset) {
    return {dos::FarReadWord(dos::OwnSegment(), pspOffset),
            dos::FarReadWord(dos::OwnSegment(), static_cast<std::uint16_t>(pspOffset + 2))};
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
    dos::SetOwnVectors();
}

namespace dos {

void PutBackFoundVectors() {
    SetVector(kBreakVector, Found(PSP_BREAK_VECTOR));
    SetVector(kCriticalErrorVector, Found(PSP_CRITICAL_ERROR_VECTOR));
}

void SetOwnVectors() {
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
