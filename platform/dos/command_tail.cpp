#include "platform/dos/command_tail.h"

#include <algorithm>

namespace platform::dos {
namespace {

constexpr std::string_view kRunAndExit = " /C ";
static_assert(kCommandRoom == CommandTailBytes{}.size() - 2 - kRunAndExit.size());

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

CommandInCapitals InCapitals(std::string_view command) {
    CommandInCapitals capitals;
    command = command.substr(0, std::min(command.size(), kCommandRoom));
    std::transform(command.begin(), command.end(), capitals.bytes.begin(), UpperCase);
    capitals.length = command.size();
    return capitals;
}

CommandTailBytes RunAndExitTail(std::string_view command) {
    CommandTailBytes tail{};
    const CommandInCapitals capitals = InCapitals(command);
    char* const text = tail.data() + 1;
    char* end = std::copy(kRunAndExit.begin(), kRunAndExit.end(), text);
    end = std::copy(capitals.view().begin(), capitals.view().end(), end);
    tail[0] = static_cast<char>(end - text);
    *end = '\r';
    return tail;
}

}  // namespace platform::dos
