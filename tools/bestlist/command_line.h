// What the user asked for on the command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace bestlist {

enum class Command { Help, Show, ExportJson, ExportCsv, Check, BadUsage };

struct CommandLine {
    Command command = Command::BadUsage;
    std::string file;
    std::string problem;  // why the usage is bad, for Command::BadUsage
};

// The arguments after the program name.
CommandLine ParseCommandLine(std::span<const std::string_view> args);

}  // namespace bestlist
