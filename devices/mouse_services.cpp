#include "devices/mouse_services.h"

#include "devices/video_queries.h"
#include "platform/pc.h"

namespace devices {

namespace {

constexpr std::uint8_t kMouseInterrupt = 0x33;

constexpr std::uint16_t kResetDriver = 0x00;
constexpr std::uint16_t kDriverAnswered = 0xFFFF;
constexpr std::uint16_t kEnableDriver = 0x20;
constexpr std::uint16_t kResetSoftware = 0x21;
constexpr std::uint16_t kSetSensitivity = 0x1A;
constexpr std::uint16_t kMiddleSensitivity = 50;
constexpr std::uint16_t kShowPointer = 0x01;
constexpr std::uint16_t kReadState = 0x03;
constexpr std::uint16_t kSetPosition = 0x04;
constexpr std::uint16_t kReadPresses = 0x05;
constexpr std::uint16_t kSetHorizontalLimits = 0x07;
constexpr std::uint16_t kSetVerticalLimits = 0x08;
constexpr std::uint16_t kSetGraphicsPointer = 0x09;
constexpr std::uint16_t kSetRatio = 0x0F;

constexpr std::uint16_t kButtonBits = 0x07;
constexpr std::size_t kMaskBytes = 64;

constexpr std::uint16_t kReadVideoState = 0x0F00;
constexpr std::uint16_t kRowsOffset = 0x84;
constexpr std::uint8_t kRowsAboveTall = 42;
constexpr std::uint8_t kDosWithTallRows = 10;

// Pixels a text column or row stands for in the driver's coordinates: a
// mode of 80 columns has narrow cells, any other wide ones.
constexpr std::uint8_t kNarrowColumns = 80;
constexpr std::uint16_t kNarrowColumnPixels = 8;
constexpr std::uint16_t kWideColumnPixels = 16;
constexpr std::uint16_t kRowPixels = 8;
constexpr std::uint16_t kTallRowPixels = 7;

std::uint16_t ColumnUnit() {
    const std::uint8_t columns = platform::CallVideoBios({.ax = kReadVideoState}).ax >> 8;
    return columns == kNarrowColumns ? kNarrowColumnPixels : kWideColumnPixels;
}

// Text rows are 7 pixels high only on an EGA-class colour adapter showing
// more than 43 rows under DOS 10 or later. The queries run in this order
// and stop at the first that rules it out.
std::uint16_t RowUnit() {
    if (MonochromeAddressing()) return kRowPixels;
    if (!QueryEgaInformation().answered) return kRowPixels;
    if (platform::BiosDataByte(kRowsOffset) <= kRowsAboveTall) return kRowPixels;
    if (platform::DosMajorVersion() < kDosWithTallRows) return kRowPixels;
    return kTallRowPixels;
}

// Rows and columns count from 1 within a byte, so 0 stands for 256 and
// gives the bound of 255 units.
std::uint16_t CellBound(std::int16_t cell, std::uint16_t unit) {
    const std::uint8_t fromZero = static_cast<std::uint8_t>(cell) - 1;
    return static_cast<std::uint16_t>(fromZero * unit);
}

}  // namespace

bool MouseServices::MouseReset() {
    mousePresent_ = platform::InterruptVectorOffset(kMouseInterrupt) != 0 &&
                    platform::CallMouseDriver({.ax = kResetDriver}).ax == kDriverAnswered;
    return mousePresent_;
}

void MouseServices::MouseSoftwareReset() {
    if (!mousePresent_) return;
    // A driver switched off by function 1Fh takes no other call first.
    platform::CallMouseDriver({.ax = kEnableDriver});
    if (platform::CallMouseDriver({.ax = kResetSoftware}).ax != kDriverAnswered) {
        platform::CallMouseDriver({.ax = kResetDriver});
    }
    // Not every driver's reset gives the speeds back: the middle of their
    // range, as a driver starts with.
    platform::CallMouseDriver({.ax = kSetSensitivity,
                               .bx = kMiddleSensitivity,
                               .cx = kMiddleSensitivity,
                               .dx = kMiddleSensitivity});
}

MouseState MouseServices::MouseGetState() {
    platform::Registers state;
    if (mousePresent_) state = platform::CallMouseDriver({.ax = kReadState});
    return {.x = static_cast<std::int16_t>(state.cx),
            .y = static_cast<std::int16_t>(state.dx),
            .buttons = static_cast<std::int16_t>(state.bx & kButtonBits)};
}

ButtonPresses MouseServices::MouseGetPresses(std::int16_t button) {
    platform::Registers counted;
    if (mousePresent_) {
        counted = platform::CallMouseDriver(
            {.ax = kReadPresses, .bx = static_cast<std::uint16_t>(button)});
    }
    return {.count = static_cast<std::int16_t>(counted.bx),
            .x = static_cast<std::int16_t>(counted.cx),
            .y = static_cast<std::int16_t>(counted.dx)};
}

void MouseServices::MouseSetShape(std::int16_t hotX, std::int16_t hotY,
                                  std::span<const std::uint8_t> masks) {
    if (!mousePresent_ || masks.size() < kMaskBytes) return;
    platform::CallMouseDriver({.ax = kSetGraphicsPointer,
                               .bx = static_cast<std::uint16_t>(hotX),
                               .cx = static_cast<std::uint16_t>(hotY)},
                              masks.data());
}

void MouseServices::MouseSetWindow(std::int16_t top, std::int16_t left, std::int16_t bottom,
                                   std::int16_t right) {
    if (!mousePresent_) return;
    const std::uint16_t columnUnit = ColumnUnit();
    platform::CallMouseDriver({.ax = kSetHorizontalLimits,
                               .cx = CellBound(left, columnUnit),
                               .dx = CellBound(right, columnUnit)});
    const std::uint16_t rowUnit = RowUnit();
    platform::CallMouseDriver({.ax = kSetVerticalLimits,
                               .cx = CellBound(top, rowUnit),
                               .dx = CellBound(bottom, rowUnit)});
}

void MouseServices::MouseShowPointer() {
    if (mousePresent_) platform::CallMouseDriver({.ax = kShowPointer});
}

void MouseServices::MouseSetRatio(std::int16_t ratio) {
    if (!mousePresent_) return;
    const auto mickeys = static_cast<std::uint16_t>(ratio);
    platform::CallMouseDriver({.ax = kSetRatio, .cx = mickeys, .dx = mickeys});
}

void MouseServices::MouseSetPosition(std::int16_t x, std::int16_t y) {
    if (!mousePresent_) return;
    platform::CallMouseDriver({.ax = kSetPosition,
                               .cx = static_cast<std::uint16_t>(x),
                               .dx = static_cast<std::uint16_t>(y)});
}

}  // namespace devices
