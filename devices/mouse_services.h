// The calls on a Microsoft-compatible mouse driver (INT 33h). Until a
// driver has answered MouseReset every other call silently does nothing,
// so callers need no checks of their own.
#pragma once

#include <cstdint>
#include <span>

namespace devices {

class MouseServices {
public:
    // result: the driver's answer, -1 when a driver answered, 0 when none.
    void MouseReset(std::int16_t& result);
    // Pointer in pixels and the left, right and middle button bits; all 0
    // without a driver.
    void MouseGetState(std::int16_t& x, std::int16_t& y, std::int16_t& buttons);
    // How often a button (0 left, 1 right, 2 middle) went down since the
    // driver was last asked about it, however briefly, and where the pointer
    // stood at the last of those presses; the driver's count starts again
    // from 0. All 0 without a driver.
    void MouseGetPresses(const std::int16_t& button, std::int16_t& presses, std::int16_t& x,
                         std::int16_t& y);
    // masks: the 16 screen-mask words, then the 16 cursor-mask words, each
    // low byte first. A shorter buffer is not handed to the driver.
    void MouseSetShape(const std::int16_t& hotX, const std::int16_t& hotY,
                       std::span<const std::uint8_t> masks);
    // Text rows and columns from 1, turned into pixel bounds.
    void MouseSetWindow(const std::int16_t& top, const std::int16_t& left,
                        const std::int16_t& bottom, const std::int16_t& right);
    void MouseShowPointer();
    // Mickeys of mouse travel per 8 pixels, the same on both axes.
    void MouseSetRatio(const std::int16_t& ratio);
    void MouseSetPosition(const std::int16_t& x, const std::int16_t& y);

    std::uint8_t MousePresent() const { return mousePresent_; }

private:
    std::uint8_t mousePresent_ = 0;
};

}  // namespace devices
