#include "launcher/play_cycle.h"

int main() {
    // Static, so that neither lies on the small stack. The cycle lends its
    // state to the game, so it goes where the program can lend memory (see
    // platform::RunProgram); the values of the whole run stay with the
    // program.
    static launcher::RunValues run;
    [[gnu::section(".lent")]] static launcher::LauncherState state;
    launcher::RunLauncher(run, state);
}
