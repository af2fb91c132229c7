#include "launcher/play_cycle.h"

int main() {
    // Static, so that neither lies on the small stack. The cycle's state,
    // the score buffer among it, goes where the program lends its memory to
    // the game while it runs; the values of the whole run stay with the
    // program.
    static launcher::RunValues run;
    [[gnu::section(".lent")]] static launcher::LauncherState state;
    launcher::RunLauncher(run, state);
}
