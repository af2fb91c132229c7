// The mouse driver draws its arrow into video memory whenever the mouse
// moves: from its interrupt, and under DOSBox from the emulator's own event
// handling between any two instructions, whatever the interrupt flag says.
// Drawn over text that is drawn after, the arrow later puts back what stood
// there before; its reads and writes change the latches and registers the
// plane text works with. So the console hides the arrow before it draws on
// the graphics screen, which the start-up check has found a driver for,
// and it is shown again when the program next polls a key, or before the
// mode changes: shown and hidden around every text, it cost two interrupt
// calls a text.
#pragma once

namespace platform::dos {

void HidePointerToDraw();
void ShowPointerDrawnAround();

}  // namespace platform::dos
