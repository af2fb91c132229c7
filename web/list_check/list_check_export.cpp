// What the page calls: it writes a file's bytes into the buffer it asks
// for, then reads the findings, one line each as bestlist check prints
// them, as a NUL-terminated UTF-8 text. The page makes a fresh instance
// for every file, so nothing is ever freed.
#include <string>

#include "tools/bestlist/best_list_file.h"
#include "tools/bestlist/record_check.h"

namespace {

std::string* fileBytes = nullptr;

}  // namespace

extern "C" {

[[clang::export_name("file_buffer")]] char* FileBuffer(unsigned long length) {
    fileBytes = new std::string(length, '\0');
    return fileBytes->data();
}

[[clang::export_name("check_file")]] const char* CheckFile() {
    auto* lines = new std::string;
    for (const bestlist::Finding& finding :
         bestlist::CheckBestList(bestlist::ParseBestList(*fileBytes))) {
        *lines += bestlist::FindingLine(finding) + '\n';
    }
    return lines->c_str();
}

}  // extern "C"
