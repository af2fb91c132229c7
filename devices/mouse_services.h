// The calls on a Microsoft-compatible mouse driver (INT 33h). Until a
// driver has answered MouseReset every other call silently does nothing,
// so callers need no checks of their own.
#pragma once

#include <cstdint>
#include <span>

namespace devices {

// The pointer in pixels and the left, right and middle button bits.
struct MouseState {
    std::int16_t x = 0;
    std::int16_t y = 0;
    std::int16_t buttons = 0;
};

// The presses of one button that the driver counted between two looks, and
// where the pointer stood at the last of them.
struct ButtonPresses {
    std::int16_t count = 0;
    std::int16_t x = 0;
    std::int16_t y = 0;
};

class MouseServices {
public:
    // Whether a driver answered the reset, with FFFFh (-1). Any other answer
    // counts as no driver: the launcher does not start without one.
    bool MouseReset();
    // The driver's state as a reset leaves it, without the hardware's
    // reset where the driver has that (function 21h), through the full
    // reset (function 0) where it has not, and the speeds in the middle of
    // their range: a game may leave the pointer hidden many times over, the
    // driver slowed or switched off.
    void MouseSoftwareReset();
    // All 0 without a driver.
    MouseState MouseGetState();
    // How often a button (0 left, 1 right, 2 middle) went down since the
    // driver was last asked about it, however briefly, and where the pointer
    // stood at the last of those presses; the driver's count starts again
    // from 0. All 0 without a driver.
    ButtonPresses MouseGetPresses(std::int16_t button);
    // masks: the 16 screen-mask words, then the 16 cursor-mask words, each
    // low byte first. A shorter buffer is not handed to the driver.
    void MouseSetShape(std::int16_t hotX, std::int16_t hotY, std::span<const std::uint8_t> masks);
    // Text rows and columns from 1, turned into pixel bounds.
    void MouseSetWindow(std::int16_t top, std::int16_t left, std::int16_t bottom,
                        std::int16_t right);
    void MouseShowPointer();
    // Mickeys of mouse travel per 8 pixels, the same on both axes.
    void MouseSetRatio(std::int16_t ratio);
    void MouseSetPosition(std::int16_t x, std::int16_t y);

private:
    bool mousePresent_ = false;
};

}  // namespace devices
