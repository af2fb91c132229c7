// What RunProgram shows where it starts the program itself, instead of
// through the command interpreter, and finds it nowhere, for every
// realisation of the platform.
#pragma once

#include <string_view>

namespace platform {

// FreeCOM's line for a program it cannot find, with the name in capitals
// between the two parts: Bad command or filename - "FRUXOLIN.EXE". The
// interpreters that lie over the memory a game hands its score over in
// are FreeCOM's kind, so where the program is started without one, its
// player knows this line best.
inline constexpr std::string_view kNotFoundBefore = "Bad command or filename - \"";
inline constexpr std::string_view kNotFoundAfter = "\".";

}  // namespace platform
