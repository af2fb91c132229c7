// The whole run of the launcher on the simulated PC. The launcher lends the
// cycle's state to the game itself, as TESSMORA.COM does, and the simulated
// PC fills it with garbage while the game runs.
#pragma once

#include "launcher/play_cycle.h"
#include "platform/sim/simulated_pc.h"

namespace tests {

// The exit code; a run that never ends throws as sim::RunToEnd does.
inline int RunLauncherToEnd(launcher::RunValues& run, launcher::LauncherState& state) {
    return sim::RunToEnd([&] { launcher::RunLauncher(run, state); });
}

}  // namespace tests
