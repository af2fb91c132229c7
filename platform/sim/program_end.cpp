// The end of the run, with the screen mode of the start.
#include "platform/dos_services.h"
#include "platform/sim/machine_internals.h"

namespace platform {

[[noreturn]] void EndProgram() {
    sim::Pc& pc = sim::Machine();
    pc.ownHandlers = false;
    // DOS's end compares mode numbers: the launcher's text mode is the
    // startup screen's mode 03h, and its screen stays.
    if (sim::internal::VideoModeNumber(pc.screen.mode) !=
        sim::internal::VideoModeNumber(sim::ScreenMode::Startup)) {
        sim::internal::SetMode(pc, sim::ScreenMode::Startup);
    }
    sim::internal::TakeSnapshot(pc, "end");
    pc.exitCode = 0;
    throw sim::ProgramEnded{0};
}

}  // namespace platform
