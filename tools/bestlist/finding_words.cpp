#include "tools/bestlist/finding_words.h"

#include <string_view>

#include "launcher/score_record.h"

namespace bestlist {

namespace {

// The words of one language; each finding's line is made of them.
struct Words {
    std::string_view record, records, to;
    std::string_view beyondTenthPlace;
    std::string_view byte, bytes, shortPiece, tooShort, writtenOver, overIt, neverRead;
    std::string_view controlBytes, atOffset, atOffsets;
    std::string_view noBlankAt, holds, holdsEnd;
    std::string_view date, badDate, time, badTime, score, badScore, rankedAs;
    std::string_view point, points, moreThanPlace, aboveIt, free, neverSorted, from, goesAbove;
    std::string_view more;
    std::string_view quoteOpen, quoteClose;
};

constexpr Words kEnglish = {
    .record = "record ",
    .records = "records ",
    .to = " to ",
    .beyondTenthPlace = "beyond the tenth place",
    .byte = " byte",
    .bytes = " bytes",
    .shortPiece = "only ",
    .tooShort = ", too short for a record",
    .writtenOver = ": TESSMORA reads nothing there, and its next save writes place ",
    .overIt = " over it",
    .neverRead = ": never read by TESSMORA and left unchanged",
    .controlBytes = "control bytes: ",
    .atOffset = " at offset ",
    .atOffsets = " at offsets ",
    .noBlankAt = "no blank at offset ",
    .holds = " (holds ",
    .holdsEnd = ")",
    .date = "date ",
    .badDate = " is not a valid dd.mm.yy date",
    .time = "time ",
    .badTime = " is not a valid hh:mm time",
    .score = "score ",
    .badScore = " is not six decimal digits",
    .rankedAs = "; TESSMORA ranks it as ",
    .point = " point",
    .points = " points",
    .moreThanPlace = ", more than place ",
    .aboveIt = " above it (",
    .free = "free",
    .neverSorted = "): TESSMORA never sorts the list, so a new score of ",
    .from = " to ",
    .goesAbove = " would go above it",
    .more = " more records ",
    .quoteOpen = "\"",
    .quoteClose = "\"",
};

constexpr Words kGerman = {
    .record = "Datensatz ",
    .records = "Datens\u00E4tze ",
    .to = " bis ",
    .beyondTenthPlace = "hinter dem zehnten Platz",
    .byte = " Byte",
    .bytes = " Bytes",
    .shortPiece = "nur ",
    .tooShort = ", zu kurz f\u00FCr einen Datensatz",
    .writtenOver =
        "; TESSMORA liest dort nichts, und beim n\u00E4chsten Speichern schreibt es "
        "Platz ",
    .overIt = " dar\u00FCber",
    .neverRead = "; TESSMORA liest das nie und l\u00E4sst es unver\u00E4ndert",
    .controlBytes = "Steuerzeichen: ",
    .atOffset = " an Stelle ",
    .atOffsets = " an den Stellen ",
    .noBlankAt = "kein Leerzeichen an Stelle ",
    .holds = " (dort steht ",
    .holdsEnd = ")",
    .date = "Datum ",
    .badDate = " ist kein g\u00FCltiges Datum TT.MM.JJ",
    .time = "Uhrzeit ",
    .badTime = " ist keine g\u00FCltige Uhrzeit hh:mm",
    .score = "Punktzahl ",
    .badScore = " hat nicht sechs Ziffern",
    .rankedAs = "; TESSMORA wertet sie als ",
    .point = " Punkt",
    .points = " Punkte",
    .moreThanPlace = ", mehr als Platz ",
    .aboveIt = " dar\u00FCber (",
    .free = "frei",
    .neverSorted = "); TESSMORA sortiert die Liste nie, und eine neue Punktzahl von ",
    .from = " bis ",
    .goesAbove = " k\u00E4me dar\u00FCber",
    .more = " weitere Datens\u00E4tze ",
    .quoteOpen = "\u201E",
    .quoteClose = "\u201C",
};

// The kind of what MoreOfTheSame leaves out, as the end of "N more records ...".
std::string_view KindPhrase(FindingKind kind, Language language) {
    const bool english = language == Language::English;
    switch (kind) {
        case FindingKind::ControlBytes: return english ? "with control bytes" : "mit Steuerzeichen";
        case FindingKind::MissingBlank:
            return english ? "without a blank between two fields"
                           : "ohne Leerzeichen zwischen zwei Feldern";
        case FindingKind::BadDate: return english ? "with a bad date" : "mit ung\u00FCltigem Datum";
        case FindingKind::BadTime:
            return english ? "with a bad time" : "mit ung\u00FCltiger Uhrzeit";
        case FindingKind::BadScore:
            return english ? "with a score that is not six digits"
                           : "mit einer Punktzahl, die nicht sechs Ziffern hat";
        case FindingKind::OutOfOrder: return english ? "out of order" : "au\u00DFer der Reihe";
        default: return english ? "of the same kind" : "derselben Art";
    }
}

std::string HexByte(unsigned char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[byte >> 4], kDigits[byte & 0x0F], 'h'};
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::string Counted(std::int64_t value, std::string_view one, std::string_view many) {
    return Number(value) + std::string(value == 1 ? one : many);
}

std::string Quoted(const Words& w, const std::string& text) {
    return std::string(w.quoteOpen) + text + std::string(w.quoteClose);
}

std::string FieldDamage(const Words& w, std::string_view field, std::string_view complaint,
                        const Finding& finding) {
    return std::string(field) + Quoted(w, finding.fieldText) + std::string(complaint);
}

std::string What(const Finding& f, const Words& w, Language language) {
    switch (f.kind) {
        case FindingKind::BeyondTenthPlace:
            return std::string(w.beyondTenthPlace) + std::string(w.neverRead);
        case FindingKind::ShortPiece: {
            const std::string piece = std::string(w.shortPiece) +
                                      Counted(f.count, w.byte, w.bytes) + std::string(w.tooShort);
            if (f.firstRecord > launcher::kHighScorePlaces) return piece + std::string(w.neverRead);
            return piece + std::string(w.writtenOver) + Number(f.firstRecord) +
                   std::string(w.overIt);
        }
        case FindingKind::ControlBytes: {
            // The same byte over a run of offsets is named once.
            std::string text(w.controlBytes);
            for (std::size_t i = 0, end; i < f.bytes.size(); i = end) {
                const ByteAt& at = f.bytes[i];
                for (end = i + 1; end < f.bytes.size() && f.bytes[end].byte == at.byte &&
                                  f.bytes[end].offset == at.offset + (end - i);
                     ++end) {
                }
                if (i > 0) text += ", ";
                text += HexByte(at.byte);
                if (end == i + 1)
                    text += std::string(w.atOffset) + Number(at.offset);
                else
                    text += std::string(w.atOffsets) + Number(at.offset) + std::string(w.to) +
                            Number(f.bytes[end - 1].offset);
            }
            return text;
        }
        case FindingKind::MissingBlank:
            return std::string(w.noBlankAt) + Number(f.bytes[0].offset) + std::string(w.holds) +
                   HexByte(f.bytes[0].byte) + std::string(w.holdsEnd);
        case FindingKind::BadDate: return FieldDamage(w, w.date, w.badDate, f);
        case FindingKind::BadTime: return FieldDamage(w, w.time, w.badTime, f);
        case FindingKind::BadScore: {
            const std::string damage = FieldDamage(w, w.score, w.badScore, f);
            // Beyond the list, no score is ranked.
            if (IsNote(f)) return damage;
            return damage + std::string(w.rankedAs) + Counted(f.score, w.point, w.points);
        }
        case FindingKind::OutOfOrder: {
            const std::string lower = f.lowerFree ? std::string(w.free) : Number(f.lowerScore);
            std::string range = Number(f.lowestAbove);
            if (f.lowestAbove < f.score - 1) range += std::string(w.from) + Number(f.score - 1);
            return Counted(f.score, w.point, w.points) + std::string(w.moreThanPlace) +
                   Number(f.lowerPlace) + std::string(w.aboveIt) + lower +
                   std::string(w.neverSorted) + range + std::string(w.goesAbove);
        }
        case FindingKind::MoreOfTheSame:
            return Number(f.count) + std::string(w.more) +
                   std::string(KindPhrase(f.repeated, language));
    }
    return {};
}

}  // namespace

std::string FindingLine(const Finding& finding, Language language) {
    const Words& w = language == Language::English ? kEnglish : kGerman;
    std::string line;
    if (finding.firstRecord == finding.lastRecord) {
        line = std::string(w.record) + Number(finding.firstRecord);
    } else {
        line = std::string(w.records) + Number(finding.firstRecord) + std::string(w.to) +
               Number(finding.lastRecord);
    }
    return line + ": " + What(finding, w, language);
}

}  // namespace bestlist
