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
constexpr std::uint8_t kKeyboardVector = 0x09;
constexpr std::uint8_t kMouseHardwareVector = 0x74;
constexpr std::uint16_t kMovedEvent = 1;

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
    Schedule(sim::internal::Model(pc).pendingKeys, Pc::Insides::ScheduledKey{due, key});
}

void TakeDueKeys(Pc& pc) {
    auto due = sim::internal::Model(pc).pendingKeys.begin();
    for (; due != sim::internal::Model(pc).pendingKeys.end() && due->due <= pc.elapsed; ++due) {
        internal::CallVector(pc, kKeyboardVector);
        if (sim::internal::Model(pc).keyBuffer.size() < kKeyBufferKeys) {
            sim::internal::Model(pc).keyBuffer.push_back(due->key);
        } else {
            ++sim::internal::Model(pc).keysLost;
        }
    }
    sim::internal::Model(pc).pendingKeys.erase(sim::internal::Model(pc).pendingKeys.begin(), due);
}

// The driver counts a press when a button's bit goes from clear to set, at
// the pointer's place once it has moved there. Returns the events, as the
// bits of the event mask.
std::uint16_t ApplyMouseState(MouseDriver& mouse, const Pc::Insides::ScheduledMouse& state) {
    const int x = mouse.x, y = mouse.y;
    internal::PlacePointer(mouse, state.x, state.y);
    std::uint16_t events = mouse.x != x || mouse.y != y ? kMovedEvent : 0;
    for (int button = 0; button < kMouseButtons; ++button) {
        const int bit = 1 << button;
        const bool down = (state.buttons & bit) != 0, wasDown = (mouse.buttons & bit) != 0;
        if (down && !wasDown) {
            ++mouse.presses[button];
            mouse.pressX[button] = mouse.x;
            mouse.pressY[button] = mouse.y;
        }
        // Down at bit 1 + 2 * button, up at the bit above.
        if (down != wasDown) events |= static_cast<std::uint16_t>(1 << (1 + 2 * button + !down));
    }
    mouse.buttons = state.buttons;
    return events;
}

void TakeDueMouseStates(Pc& pc) {
    auto due = sim::internal::Model(pc).pendingMouse.begin();
    for (; due != sim::internal::Model(pc).pendingMouse.end() && due->due <= pc.elapsed; ++due) {
        const std::uint16_t events = ApplyMouseState(pc.mouse, *due);
        if (events != 0 && pc.mouse.installed) {
            internal::CallVector(pc, kMouseHardwareVector);
            internal::CallMouseEventHandler(pc, events);
        }
    }
    sim::internal::Model(pc).pendingMouse.erase(sim::internal::Model(pc).pendingMouse.begin(), due);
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
    Schedule(model_.pendingMouse, ScheduledMouse{DueAt(*this, at), x, y, buttons});
}

void Pc::Click(std::uint32_t at, int x, int y, std::uint32_t holdFor, int button) {
    std::uint32_t down = DueAt(*this, at);
    Schedule(model_.pendingMouse, ScheduledMouse{down, x, y, button});
    Schedule(model_.pendingMouse, ScheduledMouse{down + holdFor, x, y, 0});
}

void Pc::PressCtrlBreak(std::uint32_t at) {
    Schedule(model_.pendingBreaks, ScheduledBreak{DueAt(*this, at)});
    PressExtendedKey(at, 0);
}

namespace internal {

void ApplyDueInputs(Pc& pc) {
    TakeDueKeys(pc);
    TakeDueMouseStates(pc);
}

}  // namespace internal
}  // namespace sim
