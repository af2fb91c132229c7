// The bestlist program without its process: arguments in, text and an exit
// code out.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace bestlist {

inline constexpr int kExitOk = 0;
inline constexpr int kExitDamageFound = 1;  // check only
inline constexpr int kExitTrouble = 2;      // bad usage, a file that cannot be read

// The arguments after the program name.
int RunBestList(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace bestlist
