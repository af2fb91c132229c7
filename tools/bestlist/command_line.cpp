#include "tools/bestlist/command_line.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace bestlist {

namespace {

bool IsHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

CommandLine Bad(std::string problem) {
    return {Command::BadUsage, {}, std::move(problem)};
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string_view> args) {
    if (std::any_of(args.begin(), args.end(), IsHelp)) return {Command::Help, {}, {}};
    if (args.empty()) return Bad("no command given");
    const std::string_view name = args[0];
    if (name != "show" && name != "export" && name != "check") {
        return Bad("unknown command \"" + std::string(name) + "\"");
    }
    std::vector<std::string_view> files;
    std::vector<std::string_view> options;
    for (std::string_view arg : args.subspan(1)) {
        (arg.starts_with('-') ? options : files).push_back(arg);
    }
    if (files.size() != 1) return Bad(std::string(name) + " needs exactly one FILE");
    const std::string file(files[0]);
    if (name == "export") {
        if (options.size() != 1) return Bad("export needs one of --json and --csv");
        if (options[0] == "--json") return {Command::ExportJson, file, {}};
        if (options[0] == "--csv") return {Command::ExportCsv, file, {}};
        return Bad("unknown option \"" + std::string(options[0]) + "\"");
    }
    if (!options.empty()) {
        return Bad(std::string(name) + " takes no option \"" + std::string(options[0]) + "\"");
    }
    return {name == "show" ? Command::Show : Command::Check, file, {}};
}

}  // namespace bestlist
