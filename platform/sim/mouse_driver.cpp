// A Microsoft-compatible mouse driver on interrupt 33h.
#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/pc.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

int Signed(std::uint16_t value) {
    return static_cast<std::int16_t>(value);
}

// Drivers take limits given the wrong way round and swap them.
void SetLimits(MouseDriver& mouse, int& low, int& high, std::uint16_t first, std::uint16_t second) {
    low = std::min(Signed(first), Signed(second));
    high = std::max(Signed(first), Signed(second));
    internal::PlacePointer(mouse, mouse.x, mouse.y);
}

void ResetDriver(MouseDriver& mouse) {
    mouse.minX = 0;
    mouse.maxX = 639;
    mouse.minY = 0;
    mouse.maxY = 479;
    mouse.ratioX = 8;
    mouse.ratioY = 16;
    mouse.hideCount = 1;
    mouse.hotX = 0;
    mouse.hotY = 0;
    mouse.shapeSet = false;
    mouse.eventMask = 0;
    mouse.presses = {};
    mouse.pressX = {};
    mouse.pressY = {};
    internal::PlacePointer(mouse, 320, 240);
}

// Function 5: AX the buttons down now, BX the presses of the button asked
// for since it was last asked, CX and DX where the last one was.
platform::Registers ReadPresses(MouseDriver& mouse, std::uint16_t button) {
    if (button >= mouse.presses.size()) throw std::logic_error("press count of no such button");
    platform::Registers out;
    out.ax = static_cast<std::uint16_t>(mouse.buttons | mouse.extraButtonBits);
    out.bx = static_cast<std::uint16_t>(mouse.presses[button]);
    out.cx = static_cast<std::uint16_t>(mouse.pressX[button]);
    out.dx = static_cast<std::uint16_t>(mouse.pressY[button]);
    mouse.presses[button] = 0;
    return out;
}

std::string DriverCallLine(const platform::Registers& in) {
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string line = "mouse ";
    line += kHex[in.ax >> 4 & 0xF];
    line += kHex[in.ax & 0xF];
    return line + " bx=" + std::to_string(in.bx) + " cx=" + std::to_string(in.cx) +
           " dx=" + std::to_string(in.dx);
}

}  // namespace

namespace internal {

void PlacePointer(MouseDriver& mouse, int x, int y) {
    mouse.x = std::clamp(x, mouse.minX, mouse.maxX);
    mouse.y = std::clamp(y, mouse.minY, mouse.maxY);
}

std::uint16_t InterruptVectorOffset(Pc& pc, std::uint8_t vector) {
    if (vector == sim::internal::kMouseInterrupt) {
        return pc.mouse.installed ? sim::internal::kMouseDriverEntry : 0;
    }
    return static_cast<std::uint16_t>(sim::internal::ByteAt(pc, vector * 4u) |
                                      sim::internal::ByteAt(pc, vector * 4u + 1) << 8);
}

platform::Registers CallMouseDriver(Pc& pc, platform::Registers in, const std::uint8_t* buffer) {
    sim::MouseDriver& mouse = pc.mouse;
    if (!mouse.installed) throw std::logic_error("INT 33h called without a mouse driver");
    sim::internal::CallVector(pc, sim::internal::kMouseInterrupt);
    sim::internal::ApplyDueInputs(pc);
    ++mouse.calls;
    sim::internal::LogCall(pc, sim::DriverCallLine(in));
    platform::Registers out = in;
    switch (in.ax) {
        case 0x00:
            sim::ResetDriver(mouse);
            out.ax = mouse.resetAnswer;
            out.bx = mouse.resetAnswer != 0 ? 2 : 0;
            break;
        case 0x01: mouse.hideCount = std::max(mouse.hideCount - 1, 0); break;
        case 0x1A: mouse.sensitivity = sim::Signed(in.bx); break;
        case 0x20: mouse.enabled = true; break;
        case 0x21:
            if (!mouse.answersSoftwareReset) break;
            sim::ResetDriver(mouse);
            out.ax = 0xFFFF;
            out.bx = 2;
            break;
        case 0x03:
            out.bx = static_cast<std::uint16_t>(mouse.buttons | mouse.extraButtonBits);
            out.cx = static_cast<std::uint16_t>(mouse.x);
            out.dx = static_cast<std::uint16_t>(mouse.y);
            break;
        case 0x04:
            sim::internal::PlacePointer(mouse, sim::Signed(in.cx), sim::Signed(in.dx));
            break;
        case 0x05: out = sim::ReadPresses(mouse, in.bx); break;
        case 0x07: sim::SetLimits(mouse, mouse.minX, mouse.maxX, in.cx, in.dx); break;
        case 0x08: sim::SetLimits(mouse, mouse.minY, mouse.maxY, in.cx, in.dx); break;
        case 0x09:
            if (buffer == nullptr) throw std::logic_error("pointer shape without its masks");
            mouse.hotX = sim::Signed(in.bx);
            mouse.hotY = sim::Signed(in.cx);
            std::copy_n(buffer, mouse.masks.size(), mouse.masks.begin());
            mouse.shapeSet = true;
            break;
        case 0x0C:
            // ES:DX is the handler: the launcher's ES is its own segment.
            mouse.eventMask = in.cx;
            mouse.eventHandler = pc.launcherSegment * 16u + in.dx;
            break;
        case 0x0F:
            mouse.ratioX = sim::Signed(in.cx);
            mouse.ratioY = sim::Signed(in.dx);
            break;
        default: throw std::logic_error("mouse driver function not modelled");
    }
    sim::internal::Tick(pc);
    return out;
}

}  // namespace internal
}  // namespace sim
