#include "tools/bestlist/bestlist_run.h"

#include <algorithm>
#include <vector>

#include "tools/bestlist/best_list_file.h"
#include "tools/bestlist/command_line.h"
#include "tools/bestlist/file_bytes.h"
#include "tools/bestlist/finding_words.h"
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
    "  show           the ten places as the launcher shows them, free ones as (frei);\n"
    "                 when check finds anything, its lines too, on standard error\n"
    "  export --json  the ten places as a JSON array of objects\n"
    "  export --csv   the ten places as CSV with a header line\n"
    "  check          every damaged record by its number, and what TESSMORA does\n"
    "                 with it: a score that is not six digits, a score with a\n"
    "                 lower one above it, control bytes, a bad date or time,\n"
    "                 a missing blank; and, as no damage, what TESSMORA\n"
    "                 never reads: a piece shorter than a record, records beyond\n"
    "                 the tenth. Many findings of a kind are counted, not listed.\n"
    "  -h, --help     this text\n"
    "\n"
    "Text is decoded from code page 437 to UTF-8, control codes as their PC glyphs\n"
    "and 00h as a blank. A file far longer than a best list is refused unread.\n"
    "Exit status: 0 fine, 1 damage found (check, show), 2 bad usage or\n"
    "a file that cannot be read.\n";

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + std::string(count == 1 ? one : many);
}

// The findings, and a last line on what the launcher makes of the file.
int ReportFindings(const std::string& path, const BestListFile& file, std::ostream& out) {
    const std::vector<Finding> findings = CheckBestList(file);
    for (const Finding& finding : SummariseFindings(findings)) out << FindingLine(finding) << '\n';
    const auto damage = static_cast<std::size_t>(std::count_if(
        findings.begin(), findings.end(), [](const Finding& f) { return !IsNote(f); }));
    if (damage == 0) {
        out << path << ": " << Counted(file.records.size(), " record", " records")
            << ", no damage found";
        if (!findings.empty()) out << "; TESSMORA never reads what the lines above name";
        out << '\n';
        return kExitOk;
    }
    out << path << ": " << Counted(damage, " problem", " problems")
        << " found; TESSMORA shows and ranks the first ten records as they stand\n";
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
    const FileBytes bytes = ReadFileBytes(line.file, kLargestListBytes);
    if (!bytes.ok) {
        err << "bestlist: " << bytes.error << '\n';
        return kExitTrouble;
    }
    const BestListFile file = ParseBestList(bytes.bytes);
    if (line.command == Command::Check) return ReportFindings(line.file, file, out);
    const PlaceTable table = LauncherTable(file);
    if (line.command == Command::Show) {
        WriteListText(out, table);
        // A list the launcher saved gives nothing to say.
        if (CheckBestList(file).empty()) return kExitOk;
        return ReportFindings(line.file, file, err);
    }
    if (line.command == Command::ExportJson)
        WriteListJson(out, table);
    else
        WriteListCsv(out, table);
    return kExitOk;
}

}  // namespace bestlist
