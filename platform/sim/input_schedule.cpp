// The keyboard and the physical mouse: inputs that a test schedules at clock
// times and that come due as the simulated time passes them.
#include <algorithm>

#include "platform/console.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

// The keyboard BIOS's ring of 16 words keeps one free to tell full from empty.
constexpr std::size_t kKeyBufferKeys = 15;
constexpr int kMouseButtons = 3;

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

void ScheduleKey(Pc& pc, std::uint32_t due, const platform::KeyText& key) {
    Schedule(pc.pendingKeys, Pc::ScheduledKey{due, key});
}

void TakeDueKeys(Pc& pc) {
    auto due = pc.pendingKeys.begin();
    for (; due != pc.pendingKeys.end() && due->due <= pc.elapsed; ++due) {
        if (pc.keyBuffer.size() < kKeyBufferKeys) {
            pc.keyBuffer.push_back(due->key);
        } else {
            ++pc.keysLost;
        }
    }
    pc.pendingKeys.erase(pc.pendingKeys.begin(), due);
}

// The driver counts a press when a button's bit goes from clear to set, at
// the pointer's place once it has moved there.
void ApplyMouseState(MouseDriver& mouse, const Pc::ScheduledMouse& state) {
    internal::PlacePointer(mouse, state.x, state.y);
    for (int button = 0; button < kMouseButtons; ++button) {
        const int bit = 1 << button;
        if ((state.buttons & bit) != 0 && (mouse.buttons & bit) == 0) {
            ++mouse.presses[button];
            mouse.pressX[button] = mouse.x;
            mouse.pressY[button] = mouse.y;
        }
    }
    mouse.buttons = state.buttons;
}

void TakeDueMouseStates(Pc& pc) {
    auto due = pc.pendingMouse.begin();
    for (; due != pc.pendingMouse.end() && due->due <= pc.elapsed; ++due) {
        ApplyMouseState(pc.mouse, *due);
    }
    pc.pendingMouse.erase(pc.pendingMouse.begin(), due);
}

}  // namespace

void Pc::TypeKeys(std::uint32_t at, std::string_view bytes, std::uint32_t apart) {
    std::uint32_t due = DueAt(*this, at);
    for (char byte : bytes) {
        platform::KeyText key;
        key.bytes[0] = byte;
        key.length = 1;
        ScheduleKey(*this, due, key);
        due += apart;
    }
}

void Pc::PressExtendedKey(std::uint32_t at, std::uint8_t scanCode) {
    platform::KeyText key;
    key.bytes[1] = static_cast<char>(scanCode);
    key.length = 2;
    ScheduleKey(*this, DueAt(*this, at), key);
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
    keyBuffer.clear();
    pendingBreaks.clear();
}

namespace internal {

void ApplyDueInputs(Pc& pc) {
    TakeDueKeys(pc);
    TakeDueMouseStates(pc);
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
    sim::internal::ApplyDueInputs(pc);
    KeyText key;
    if (!pc.keyBuffer.empty()) {
        key = pc.keyBuffer.front();
        pc.keyBuffer.erase(pc.keyBuffer.begin());
    }
    sim::internal::Tick(pc);
    return key;
}

}  // namespace platform
