// Where RunProgram runs the program itself instead of through the command
// interpreter, for every realisation of the platform.
//
// Under the FreeDOS kernel the interpreter is FreeCOM, and through it no
// game can hand a score over: without XMS its second copy, which runs the
// command, lies where the game's window would be, and with XMS it swaps
// its image back over that window when the game ends. So there the
// launcher runs the program itself and does for it what the interpreter
// would: it looks in the current folder, then in the folders of PATH,
// passes its environment on, and where the program is nowhere it prints
// the interpreter's line for that and goes on.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// BH of INT 21h AX=3000h names the kernel's maker; FreeDOS's is FDh.
inline constexpr std::uint8_t kFreeDosOemNumber = 0xFD;

inline constexpr bool RunsProgramsItself(std::uint8_t oemNumber) {
    return oemNumber == kFreeDosOemNumber;
}

// FreeCOM's line for a program it cannot find, with the name in capitals
// between the two parts: Bad command or filename - "FRUXOLIN.EXE".
inline constexpr std::string_view kNotFoundBefore = "Bad command or filename - \"";
inline constexpr std::string_view kNotFoundAfter = "\".";

}  // namespace platform
