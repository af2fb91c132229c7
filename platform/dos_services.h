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

// Runs the command through the command interpreter and waits for its end.
// The launcher's memory block is shrunk to what it occupies first, so the
// child is loaded right above it, and grown back afterwards.
void RunProgram(std::string_view command);

// Conventional memory the launcher holds but does not use, in bytes.
std::uint32_t FreeMemory();

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);

// Copies into.size() bytes from segment:offset on into the program's own
// memory, as fast as the machine moves memory. The offset range must not
// wrap.
void ReadMemory(std::uint16_t segment, std::uint16_t offset, std::span<char> into);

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

DateChars DateText();
TimeChars TimeText();

// One file of fixed-length records is open at a time. A missing file is
// created empty; a file that cannot be opened for writing is opened for
// reading only (and the first WriteRecord then fails).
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
