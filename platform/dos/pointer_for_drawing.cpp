#include "platform/dos/pointer_for_drawing.h"

#include <cstdint>

#include "platform/pc.h"

namespace platform::dos {
namespace {

// Mouse driver functions, by the number that goes in AX.
constexpr std::uint16_t kShowPointer = 1;
constexpr std::uint16_t kHidePointer = 2;

// Never while a child runs: the text mode is set before it, and shows the
// arrow first.
[[gnu::section(".lent")]] bool hiddenToDraw;

}  // namespace

void HidePointerToDraw() {
    if (hiddenToDraw) return;
    CallMouseDriver({.ax = kHidePointer});
    hiddenToDraw = true;
}

void ShowPointerDrawnAround() {
    if (!hiddenToDraw) return;
    CallMouseDriver({.ax = kShowPointer});
    hiddenToDraw = false;
}

}  // namespace platform::dos
