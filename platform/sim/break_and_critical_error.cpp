// The vectors of INT 23h and 24h: whose handlers are in force, and what
// DOS does at its next call after a Ctrl+Break.
#include "platform/dos_services.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace internal {

constexpr std::uint8_t kDosVector = 0x21;

void EnterDos(Pc& pc) {
    CallVector(pc, kDosVector);
    if (sim::internal::Model(pc).pendingBreaks.empty() ||
        sim::internal::Model(pc).pendingBreaks.front().due > pc.elapsed)
        return;
    sim::internal::Model(pc).pendingBreaks.erase(sim::internal::Model(pc).pendingBreaks.begin());
    if (!pc.ownHandlers) throw EndedByBreak{};
}

}  // namespace internal
}  // namespace sim

namespace platform {

void TakeOverBreakAndCriticalErrors() {
    sim::Machine().ownHandlers = true;
}

}  // namespace platform
