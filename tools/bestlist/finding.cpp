#include "tools/bestlist/finding.h"

#include <algorithm>

#include "launcher/score_record.h"

namespace bestlist {

namespace {

// Lines of one kind before the rest of it goes into one line.
constexpr std::size_t kLinesOfAKind = 3;

bool SameFacts(const Finding& a, const Finding& b) {
    return a.kind == b.kind && a.bytes == b.bytes && a.fieldText == b.fieldText &&
           a.score == b.score && a.count == b.count && a.lowerPlace == b.lowerPlace &&
           a.lowerFree == b.lowerFree && a.lowerScore == b.lowerScore &&
           a.lowestAbove == b.lowestAbove;
}

bool SameLine(const Finding& a, const Finding& b) {
    return SameFacts(a, b) && IsNote(a) == IsNote(b);
}

// Runs of records one after the other with the same finding, as one. The
// findings come in the order of their records.
std::vector<Finding> MergeRuns(const std::vector<Finding>& findings) {
    std::vector<Finding> merged;
    std::vector<std::size_t> previousRecord;  // the lines that reach the record before
    std::vector<std::size_t> thisRecord;
    std::size_t record = 0;
    for (const Finding& finding : findings) {
        if (finding.firstRecord != record) {
            previousRecord.clear();
            if (finding.firstRecord == record + 1) previousRecord.swap(thisRecord);
            thisRecord.clear();
            record = finding.firstRecord;
        }
        auto run = std::find_if(previousRecord.begin(), previousRecord.end(),
                                [&](std::size_t line) { return SameLine(merged[line], finding); });
        if (run != previousRecord.end()) {
            merged[*run].lastRecord = finding.lastRecord;
            thisRecord.push_back(*run);
            previousRecord.erase(run);
            continue;
        }
        merged.push_back(finding);
        thisRecord.push_back(merged.size() - 1);
    }
    return merged;
}

struct LeftOut {
    FindingKind kind;
    bool note;
    Finding line;
    std::size_t lastCounted = 0;
};

}  // namespace

bool IsNote(const Finding& finding) {
    return finding.kind == FindingKind::BeyondTenthPlace ||
           finding.kind == FindingKind::ShortPiece ||
           finding.firstRecord > launcher::kHighScorePlaces;
}

std::vector<Finding> SummariseFindings(const std::vector<Finding>& findings) {
    std::vector<Finding> shown;
    std::vector<LeftOut> leftOut;
    std::vector<std::pair<FindingKind, bool>> seen;
    for (const Finding& finding : MergeRuns(findings)) {
        const std::pair<FindingKind, bool> key{finding.kind, IsNote(finding)};
        if (static_cast<std::size_t>(std::count(seen.begin(), seen.end(), key)) < kLinesOfAKind) {
            seen.push_back(key);
            shown.push_back(finding);
            continue;
        }
        auto rest = std::find_if(leftOut.begin(), leftOut.end(), [&](const LeftOut& l) {
            return l.kind == key.first && l.note == key.second;
        });
        if (rest == leftOut.end()) {
            Finding more{.kind = FindingKind::MoreOfTheSame,
                         .firstRecord = finding.firstRecord,
                         .lastRecord = finding.lastRecord};
            more.repeated = finding.kind;
            rest = leftOut.insert(leftOut.end(), {key.first, key.second, more});
        }
        // A record may hold several findings of a kind: it counts once.
        const std::size_t from = std::max(finding.firstRecord, rest->lastCounted + 1);
        if (finding.lastRecord >= from) rest->line.count += finding.lastRecord - from + 1;
        rest->lastCounted = std::max(rest->lastCounted, finding.lastRecord);
        rest->line.lastRecord = std::max(rest->line.lastRecord, finding.lastRecord);
    }
    for (const LeftOut& rest : leftOut) shown.push_back(rest.line);
    return shown;
}

}  // namespace bestlist
