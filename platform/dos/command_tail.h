// The command tail that makes the command interpreter run one command and
// return: a count byte, the text, a carriage return, in the 26 bytes the
// launcher has for it in its PSP (see program_run.cpp).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace platform::dos {

using CommandTailBytes = std::array<char, 26>;

// Room for the command in the tail, besides the count byte, the carriage
// return and " /C ".
inline constexpr std::size_t kCommandRoom = std::tuple_size_v<CommandTailBytes> - 2 - 4;

// The command in capitals, as the interpreter is given it and as a program
// run without it is named; a command too long for the tail is cut short.
struct CommandInCapitals {
    std::array<char, kCommandRoom> bytes{};
    std::size_t length = 0;

    std::string_view view() const { return {bytes.data(), length}; }
};
CommandInCapitals InCapitals(std::string_view command);

// " /C " and the command in capitals.
CommandTailBytes RunAndExitTail(std::string_view command);

}  // namespace platform::dos
