// Stands in for a game that ends without undoing what it set up: the
// keyboard interrupt (9), the timer tick (1Ch) and a mouse event handler
// (INT 33h function 0Ch, every event) still point into its own image when
// it ends, in memory that is free then. The HANDLERS setting names one of
// them ("9", "1C", "mouse") to leave only that one; all three otherwise.
// Leaves the score 4711 for the launcher that started it.
#include <cstdint>
#include <string_view>

#include "platform/dos/own_environment.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "tests/dos/stand_in_score.h"

extern "C" {
void KeyboardHandler();
void TimerTickHandler();
void MouseEventHandler();
// Where the keyboard handler goes on: the handler found.
[[gnu::used]] std::uint16_t foundKeyboardHandler[2];
}

// At the start of the image, in the memory the launcher fills first when
// it takes it back. The keyboard still works while this program runs.
asm(R"(
    .section .resident.text, "ax"
    .code16
    .globl KeyboardHandler, TimerTickHandler, MouseEventHandler
KeyboardHandler:
    ljmp *%cs:foundKeyboardHandler
TimerTickHandler:
    iret
MouseEventHandler:
    lret
    .code16gcc
)");

namespace {

constexpr std::uint32_t kScore = 4711;
constexpr std::uint8_t kKeyboardVector = 0x09;
constexpr std::uint8_t kTimerTickVector = 0x1C;
constexpr std::uint16_t kEveryMouseEvent = 0x7F;

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

std::uint16_t OffsetOf(void (*handler)()) {
    return static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(handler));
}

void SetVector(std::uint8_t vector, void (*handler)()) {
    platform::Registers set{.ax = platform::dos::DosAx(DOS_SET_VECTOR, vector),
                            .dx = OffsetOf(handler)};
    platform::dos::CallDos(set);
}

void SetMouseEventHandler() {
    // ES is our own segment already.
    platform::Registers set{
        .ax = 0x000C, .cx = kEveryMouseEvent, .dx = OffsetOf(MouseEventHandler)};
    platform::CallMouseDriver(set);
}

}  // namespace

int main() {
    const std::string_view only = platform::dos::OwnEnvironmentValue("HANDLERS=").data();
    const bool all = only != "9" && only != "1C" && only != "mouse";
    if (all || only == "9") {
        foundKeyboardHandler[0] = ReadWord(0, kKeyboardVector * 4);
        foundKeyboardHandler[1] = ReadWord(0, kKeyboardVector * 4 + 2);
        SetVector(kKeyboardVector, KeyboardHandler);
    }
    if (all || only == "1C") SetVector(kTimerTickVector, TimerTickHandler);
    if (all || only == "mouse") SetMouseEventHandler();

    const stand_in::GameMemory memory = stand_in::OwnMemory();
    stand_in::LeaveScore(memory, stand_in::ScorePlace(memory), kScore);
    return 0;
}
