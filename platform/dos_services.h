// Operations of the disk operating system: running a program, memory, the
// clock, one file of fixed-length records and the end of the run.
//
// No caller checks a result for failure. A failing RunProgram or record
// file operation ends the run inside the platform: the failure's name on a
// new line, "Hit any key to return to system", a key wait, then as
// EndProgram.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// From here to EndProgram, Ctrl+C and Ctrl+Break never end the run, and a
// critical error of a drive (not ready, write-protected) makes the failing
// call fail, so that its failure report names the error; DOS's own
// handling is back while RunProgram's program runs, and after the end.
void TakeOverBreakAndCriticalErrors();

// Runs the command through the command interpreter and waits for its end.
// The launcher's memory block is shrunk to what it occupies first, so the
// child is loaded right above it, and grown back afterwards.
void RunProgram(std::string_view command);

// Conventional memory the launcher holds but does not use, in bytes.
std::uint32_t FreeMemory();

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);

// Sets count bytes from segment:offset to value. Only memory that the
// launcher holds may be filled; the offset range must not wrap.
void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value);

// Hundredths of a second since midnight, 0 to kHundredthsPerDay - 1; 0
// again after midnight. Whole numbers, so the core needs no floating point.
inline constexpr std::uint32_t kHundredthsPerDay = 8'640'000;
std::uint32_t ClockHundredths();

using DateChars = std::array<char, 10>;  // mm-dd-yyyy
using TimeChars = std::array<char, 8>;   // hh:mm:ss, 24-hour clock

struct DateAndTime {
    DateChars dateText;
    TimeChars timeText;
};

// The date and the time of one instant: an entry stamped at midnight never
// gets the new day's time with the old day's date. The seconds are rounded
// from the hundredths, but never past the end of the day.
DateAndTime DateAndTimeText();

// One file of fixed-length records is open at a time. A missing file is
// created empty; a file that cannot be opened for writing is opened for
// reading only (and the first WriteRecord then fails). The writes between
// the open and CloseRecordFile reach the file all together or, after a
// power cut, not at all; the next OpenRecordFile finishes or undoes what
// a cut interrupted. Only where the file's directory cannot take one more
// file are they written in place, one after the other.
void OpenRecordFile(std::string_view name, std::uint16_t recordLength);
std::uint32_t RecordFileLength();
// Records count from 1; record n starts at byte (n - 1) * record length.
void ReadRecord(std::uint16_t number, std::span<char> record);
// Lengthens the file when needed; never shortens it.
void WriteRecord(std::uint16_t number, std::span<const char> record);
void CloseRecordFile();

// Closes an open file, returns to the text mode of the start (cleared) when
// the screen mode was changed, and ends with exit code 0.
[[noreturn]] void EndProgram();

}  // namespace platform
