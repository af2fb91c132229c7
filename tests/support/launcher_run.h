// The whole run of the launcher on the simulated PC, with the cycle's state
// lent to the game as TESSMORA.COM lends it.
#pragma once

#include <span>

#include "launcher/play_cycle.h"
#include "platform/sim/simulated_pc.h"

namespace tests {

// The exit code; a run that never ends throws as sim::RunToEnd does.
inline int RunLauncherLendingTheState(sim::Pc& pc, launcher::RunValues& run,
                                      launcher::LauncherState& state) {
    pc.lentMemory = std::as_writable_bytes(std::span(&state, 1));
    return sim::RunToEnd([&] { launcher::RunLauncher(run, state); });
}

}  // namespace tests
