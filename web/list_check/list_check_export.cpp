// What the page calls: it asks how long a file may be, writes a file's
// bytes into the buffer it asks for, then reads the findings, one line
// each as bestlist check prints them (in German when asked), as a
// NUL-terminated UTF-8 text, and whether any of them is damage. The page
// makes a fresh instance for every file, so nothing is ever freed.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/bestlist/best_list_file.h"
#include "tools/bestlist/finding_words.h"
#include "tools/bestlist/record_check.h"

namespace {

std::string* fileBytes = nullptr;
bool damageFound = false;

}  // namespace

extern "C" {

[[clang::export_name("largest_file_bytes")]] unsigned long LargestFileBytes() {
    return bestlist::kLargestListBytes;
}

[[clang::export_name("file_buffer")]] char* FileBuffer(unsigned long length) {
    fileBytes = new std::string(length, '\0');
    return fileBytes->data();
}

[[clang::export_name("check_file")]] const char* CheckFile(int german) {
    const bestlist::Language language =
        german != 0 ? bestlist::Language::German : bestlist::Language::English;
    const std::vector<bestlist::Finding> findings =
        bestlist::CheckBestList(bestlist::ParseBestList(*fileBytes));
    damageFound = std::any_of(findings.begin(), findings.end(),
                              [](const bestlist::Finding& f) { return !bestlist::IsNote(f); });
    auto* lines = new std::string;
    for (const bestlist::Finding& finding : bestlist::SummariseFindings(findings)) {
        *lines += bestlist::FindingLine(finding, language) + '\n';
    }
    return lines->c_str();
}

// Of the last check: whether TESSMORA would show or rank anything wrongly.
// The rest it never reads.
[[clang::export_name("damage_found")]] int DamageFound() {
    return damageFound ? 1 : 0;
}

}  // extern "C"
