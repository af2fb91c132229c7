// The names of a record file and of the two files that stand beside it
// while it is saved: the complete new copy, and the old file during the
// moment it is being replaced.
#pragma once

#include <array>
#include <string_view>

namespace saving {

// ASCIZ; longer names than DOS takes (a path of 64 characters and a file
// name) are cut.
using FileName = std::array<char, 80>;

struct RecordFileNames {
    FileName list;  // the file itself
    FileName copy;  // its new version while it is written
    FileName old;   // the old version while the copy takes its place
};

// The copy and the old file are named like the file with the third
// character of the extension (DOS keeps three) replaced by '$' and '~', or
// with that character appended to a shorter extension: FRUXOLIN.HIG gives
// FRUXOLIN.HI$ and FRUXOLIN.HI~. Where the file's own name already ends in
// that character, '!' and '#' take its place, so the three names always
// differ.
RecordFileNames NamesOfRecordFile(std::string_view name);

}  // namespace saving
