// The command tail that makes the command interpreter run one command and
// return: a count byte, the text, a carriage return, in the 128 bytes a
// PSP holds for it.
#pragma once

#include <array>
#include <string_view>

namespace platform::dos {

using CommandTailBytes = std::array<char, 128>;

// " /C " and the command in capitals; a command too long for the tail is
// cut short.
CommandTailBytes RunAndExitTail(std::string_view command);

}  // namespace platform::dos
