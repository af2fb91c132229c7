#include "launcher/play_cycle.h"

int main() {
    // Static, so the state (the best list above all) lies in the image's
    // zeroed data and not on the small stack.
    static launcher::LauncherState state;
    launcher::RunLauncher(state);
}
