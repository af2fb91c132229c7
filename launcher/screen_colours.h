// The colours the launcher writes its texts in, as the 16 text colours of
// the PC number them.
#pragma once

namespace launcher::colour {

inline constexpr int kLightGrey = 7;
inline constexpr int kLightCyan = 11;
inline constexpr int kLightMagenta = 13;
inline constexpr int kYellow = 14;

}  // namespace launcher::colour
