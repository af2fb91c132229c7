// The PC's ports of the two interrupt controllers' masks, the timer and the
// system control port, with the speaker's bits in the last: what the
// launcher puts back after a game, and the stand-in games leave behind.
#pragma once

#include <cstdint>

namespace platform::dos {

inline constexpr std::uint16_t kMasterMaskPort = 0x21;
inline constexpr std::uint16_t kSlaveMaskPort = 0xA1;
inline constexpr std::uint16_t kTimerChannel0Port = 0x40;
inline constexpr std::uint16_t kTimerChannel2Port = 0x42;
inline constexpr std::uint16_t kTimerControlPort = 0x43;
inline constexpr std::uint16_t kSystemControlPort = 0x61;
// Bit 0 gates timer channel 2 onto the speaker, bit 1 drives it.
inline constexpr std::uint8_t kSpeakerBits = 0x03;

}  // namespace platform::dos
