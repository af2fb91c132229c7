// One thing the check found in a best-list file, held as facts so that it
// can be worded in English for the host and in German for the page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace bestlist {

enum class FindingKind {
    BeyondTenthPlace,  // records the launcher never reads
    ShortPiece,        // a last piece too short for a record
    ControlBytes,
    MissingBlank,  // between two fields
    BadDate,
    BadTime,
    BadScore,
    OutOfOrder,    // a score with a lower one above it
    MoreOfTheSame  // what SummariseFindings leaves out
};

struct ByteAt {
    unsigned char byte;
    std::size_t offset;  // in the record
    bool operator==(const ByteAt&) const = default;
};

struct Finding {
    FindingKind kind;
    std::size_t firstRecord;       // counted from 1
    std::size_t lastRecord;        // the same, unless the finding covers a run of records
    std::vector<ByteAt> bytes{};   // ControlBytes: each one; MissingBlank: the one there
    std::string fieldText{};       // BadDate, BadTime, BadScore: the field, decoded
    std::int32_t score = 0;        // BadScore: what it ranks as; OutOfOrder: this place's
    std::size_t count = 0;         // ShortPiece: its bytes; MoreOfTheSame: the records
    std::size_t lowerPlace = 0;    // OutOfOrder: the first place above with a lower score
    bool lowerFree = false;        // ... which is a free place
    std::int32_t lowerScore = 0;   // ... and its score
    std::int32_t lowestAbove = 0;  // OutOfOrder: the least new score put above it
    FindingKind repeated = kind;   // MoreOfTheSame: the kind left out
};

// Records 1 to 10 are the list. What lies beyond it, and a last piece too
// short for a record, the launcher never reads: a note, not damage.
bool IsNote(const Finding& finding);

// One line for each run of records with the same finding, and at most a
// few lines of each kind: the rest of that kind as one MoreOfTheSame, so
// that a file of garbage gives a page, not thousands of lines.
std::vector<Finding> SummariseFindings(const std::vector<Finding>& findings);

}  // namespace bestlist
