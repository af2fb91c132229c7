#include "tools/bestlist/bestlist_run.h"

#include <vector>

#include "tools/bestlist/best_list_file.h"
#include "tools/bestlist/command_line.h"
#include "tools/bestlist/file_bytes.h"
#include "tools/bestlist/list_export.h"
#include "tools/bestlist/list_show.h"
#include "tools/bestlist/record_check.h"

namespace bestlist {

namespace {

constexpr std::string_view kHelp =
    "usage: bestlist show FILE\n"
    "       bestlist export --json FILE\n"
    "       bestlist export --csv FILE\n"
    "       bestlist check FILE\n"
    "\n"
    "Reads a FRUXOLIN best list (FRUXOLIN.HIG, 40-byte records) and never writes to it.\n"
    "\n"
    "  show           the ten places as the launcher shows them, free ones as (frei)\n"
    "  export --json  the ten places as a JSON array of objects\n"
    "  export --csv   the ten places as CSV with a header line\n"
    "  check          every damaged record by its number: a score that is not six\n"
    "                 digits, control bytes, a bad date or time, a missing blank,\n"
    "                 a piece shorter than a record, records beyond the tenth\n"
    "  -h, --help     this text\n"
    "\n"
    "Text is decoded from code page 437 to UTF-8, control codes as their PC glyphs\n"
    "and 00h as a blank. Exit status: 0 fine, 1 check found damage, 2 bad usage or\n"
    "a file that cannot be read.\n";

int Check(const std::string& path, const BestListFile& file, std::ostream& out) {
    const std::vector<Finding> findings = CheckBestList(file);
    for (const Finding& finding : findings) out << FindingLine(finding) << '\n';
    if (findings.empty()) {
        out << path << ": " << file.records.size() << " records, no damage found\n";
        return kExitOk;
    }
    out << path << ": " << findings.size() << (findings.size() == 1 ? " problem" : " problems")
        << " found\n";
    return kExitDamageFound;
}

}  // namespace

int RunBestList(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
    const CommandLine line = ParseCommandLine(args);
    if (line.command == Command::Help) {
        out << kHelp;
        return kExitOk;
    }
    if (line.command == Command::BadUsage) {
        err << "bestlist: " << line.problem << " (try bestlist --help)\n";
        return kExitTrouble;
    }
    const FileBytes bytes = ReadFileBytes(line.file);
    if (!bytes.ok) {
        err << "bestlist: " << bytes.error << '\n';
        return kExitTrouble;
    }
    const BestListFile file = ParseBestList(bytes.bytes);
    if (line.command == Command::Check) return Check(line.file, file, out);
    const PlaceTable table = LauncherTable(file);
    if (line.command == Command::Show)
        WriteListText(out, table);
    else if (line.command == Command::ExportJson)
        WriteListJson(out, table);
    else
        WriteListCsv(out, table);
    return kExitOk;
}

}  // namespace bestlist
