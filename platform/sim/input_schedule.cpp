// The keyboard and the physical mouse: inputs that a test schedules at clock
// times and that come due as the simulated time passes them.
#include <algorithm>

#include "platform/console.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

std::uint32_t DueAt(const Pc& pc, std::uint32_t at) {
    return at > pc.clock ? pc.elapsed + (at - pc.clock) : pc.elapsed;
}

// Inputs due at the same time keep the order in which they were scheduled.
template <typename Input>
void Schedule(std::vector<Input>& queue, const Input& input) {
    auto later =
        std::upper_bound(queue.begin(), queue.end(), input.due,
                         [](std::uint32_t due, const Input& queued) { return due < queued.due; });
    queue.insert(later, input);
}

}  // namespace

void Pc::TypeKeys(std::uint32_t at, std::string_view bytes) {
    std::uint32_t due = DueAt(*this, at);
    for (char byte : bytes) {
        platform::KeyText key;
        key.bytes[0] = byte;
        key.length = 1;
        Schedule(pendingKeys, ScheduledKey{due++, key});
    }
}

void Pc::PressExtendedKey(std::uint32_t at, std::uint8_t scanCode) {
    platform::KeyText key;
    key.bytes[1] = static_cast<char>(scanCode);
    key.length = 2;
    Schedule(pendingKeys, ScheduledKey{DueAt(*this, at), key});
}

void Pc::MoveMouse(std::uint32_t at, int x, int y, int buttons) {
    Schedule(pendingMouse, ScheduledMouse{DueAt(*this, at), x, y, buttons});
}

void Pc::Click(std::uint32_t at, int x, int y, std::uint32_t holdFor, int button) {
    std::uint32_t down = DueAt(*this, at);
    Schedule(pendingMouse, ScheduledMouse{down, x, y, button});
    Schedule(pendingMouse, ScheduledMouse{down + holdFor, x, y, 0});
}

void Pc::PressCtrlBreak(std::uint32_t at) {
    Schedule(pendingBreaks, ScheduledBreak{DueAt(*this, at)});
    PressExtendedKey(at, 0);
}

void Pc::ClearInputs() {
    pendingKeys.clear();
    pendingMouse.clear();
    pendingBreaks.clear();
}

namespace internal {

void ApplyDueMouseInputs(Pc& pc) {
    auto due = pc.pendingMouse.begin();
    for (; due != pc.pendingMouse.end() && due->due <= pc.elapsed; ++due) {
        PlacePointer(pc.mouse, due->x, due->y);
        pc.mouse.buttons = due->buttons;
    }
    pc.pendingMouse.erase(pc.pendingMouse.begin(), due);
}

}  // namespace internal
}  // namespace sim

namespace platform {

KeyText PollKey() {
    sim::Pc& pc = sim::Machine();
    if (pc.failurePending) {
        pc.failurePending = false;
        sim::internal::TakeSnapshot(pc, "failure");
    }
    KeyText key;
    if (!pc.pendingKeys.empty() && pc.pendingKeys.front().due <= pc.elapsed) {
        key = pc.pendingKeys.front().key;
        pc.pendingKeys.erase(pc.pendingKeys.begin());
    }
    sim::internal::Tick(pc);
    return key;
}

}  // namespace platform
