// One file of fixed-length records, saved all or nothing, over the
// platform's file calls (platform/file_calls.h).
//
// No caller checks a result for failure: a failing operation ends the run
// with the failure's report (failures/fatal_error.h).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace saving {

// One file of fixed-length records is open at a time. A missing file is
// created empty; a file that cannot be opened for writing is opened for
// reading only (and the first WriteRecord then fails). The writes between
// the open and CloseRecordFile reach the file all together or, after a
// power cut, not at all; the next OpenRecordFile finishes or undoes what
// a cut interrupted. Only where the file's directory cannot take one more
// file, or a file beside it that a save left cannot be removed, are they
// written in place, one after the other. Without room on the drive for a
// copy of the file the first WriteRecord fails with "Disk full".
void OpenRecordFile(std::string_view name, std::uint16_t recordLength);
std::uint32_t RecordFileLength();
// Records count from 1; record n starts at byte (n - 1) * record length.
void ReadRecord(std::uint16_t number, std::span<char> record);
// Lengthens the file when needed; never shortens it.
void WriteRecord(std::uint16_t number, std::span<const char> record);
// A file still open at the end is left to DOS, which closes its handles:
// the next OpenRecordFile finishes or undoes a save left halfway.
void CloseRecordFile();

}  // namespace saving
