// Operations of the disk operating system: running a program, memory, the
// clock, one file of fixed-length records and the end of the run.
//
// No caller checks a result for failure. A failing RunProgram or record
// file operation ends the run inside the platform: the failure's name on a
// new line, "Hit any key to return to system", a key wait, then as
// EndProgram. When the launcher cannot take its memory back after a child,
// RunProgram ends the run with one of the messages of reload_failures.h.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// Runs the command through the command interpreter and waits for its end.
// The launcher's memory block is shrunk to what it keeps while the child
// runs first, so the child is loaded right above it and may use all the
// rest, the launcher's own code, texts and cycle's state included. Then
// the block grows back, the rest is read back from the launcher's program
// file and checked before any of it runs. When the block cannot grow back
// far enough, or the file is gone, unreadable or not the one the launcher
// was loaded from, the run ends there: the message on the cleared screen
// of the start video mode, "Hit any key to return to system", a key
// pressed after it, the end. Nothing of the launcher written after the
// child reaches above 48,253 bytes past the kept block before the window
// there is read.
void RunProgram(std::string_view command);

// Conventional memory the launcher holds but does not keep while a child
// runs, in bytes, counted up to 640 KiB.
std::uint32_t FreeMemory();

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);

// Copies into.size() bytes from segment:offset on into the program's own
// memory, as fast as the machine moves memory. The offset range must not
// wrap.
void ReadMemory(std::uint16_t segment, std::uint16_t offset, std::span<char> into);

// Sets count bytes from segment:offset to value, as far as the launcher
// holds that memory now: what lies beyond its block (a program a child
// left resident there) is left alone. The offset range must not wrap.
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
