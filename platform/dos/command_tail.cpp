#include "platform/dos/command_tail.h"

#include <algorithm>

namespace platform::dos {
namespace {

constexpr std::string_view kRunAndExit = " /C ";

char UpperCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

CommandTailBytes RunAndExitTail(std::string_view command) {
    CommandTailBytes tail{};
    const std::size_t room = tail.size() - 2 - kRunAndExit.size();
    command = command.substr(0, std::min(command.size(), room));
    char* const text = tail.data() + 1;
    char* end = std::copy(kRunAndExit.begin(), kRunAndExit.end(), text);
    end = std::transform(command.begin(), command.end(), end, UpperCase);
    tail[0] = static_cast<char>(end - text);
    *end = '\r';
    return tail;
}

}  // namespace platform::dos
