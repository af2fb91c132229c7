// Shows the mouse pointer and ends, without resetting the driver: as long
// as nothing resets it afterwards, the pointer stays on the screen.
#include "platform/pc.h"

int main() {
    platform::CallMouseDriver({.ax = 0x0001});
    return 0;
}
