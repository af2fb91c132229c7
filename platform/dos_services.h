// Operations of the disk operating system: running a program, memory, the
// clock and the end of the run. The one file of records the launcher keeps
// is saved above the seam (saving/record_file.h).
//
// No caller checks a result for failure. A failing RunProgram ends the run
// inside the platform: the failure's name on a new line, "Hit any key to
// return to system", a key wait, then as EndProgram. When the launcher
// cannot take its memory back after a child, RunProgram ends the run with
// one of the messages of failures/reload_failures.h.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

// From here to EndProgram, Ctrl+C and Ctrl+Break never end the run, and a
// critical error of a drive (not ready, write-protected) makes the failing
// call fail, so that its failure report names the error; DOS's own
// handling is back while RunProgram's program runs, and after the end.
void TakeOverBreakAndCriticalErrors();

// Memory of the caller that RunProgram lends to the child: the child may
// overwrite all of it, so what it holds afterwards is undefined and the
// caller sets it anew before reading it. A value that must outlast the
// child lies elsewhere. The DOS build can lend only the memory it gives
// the child anyway, its .lent section (platform/dos/com_program.ld), and
// the caller places what it lends there.
using LentMemory = std::span<std::byte>;

// Runs the command and waits for its end.
// The launcher's memory block is shrunk to what it keeps while the child
// runs first, so the child is loaded right above it and may use all the
// rest, the launcher's own code and texts and the lent memory included.
// Then the block grows back, the rest is read back from the launcher's
// program file and checked before any of it runs. When the block cannot
// grow back far enough, or the file is gone, unreadable or not the one the
// launcher was loaded from, the run ends there: the message on the cleared
// screen of the start video mode, "Hit any key to return to system", a key
// pressed after it, the end. Nothing of the launcher written after the
// child reaches above 48,253 bytes past the kept block before the window
// there is read.
//
// The command starts as the caller chose: through the interpreter that
// COMSPEC names ("/C command"), or by RunProgram itself, which then looks
// for the program as the interpreter would (the current folder, then the
// folders of PATH in order), passes its environment on, and where the
// program is nowhere prints the interpreter's line for that and returns.
enum class ProgramStart : std::uint8_t { ThroughInterpreter, Itself };
void RunProgram(std::string_view command, LentMemory lent,
                ProgramStart start = ProgramStart::ThroughInterpreter);

// Runs the command interpreter with a command that starts no program, with
// the memory as RunProgram leaves it to a child, and takes the memory back
// as RunProgram does (ending the run where it cannot). What lies in the
// memory RunProgram is lent is undefined afterwards. False, with nothing
// run, where the environment names no interpreter or DOS cannot run it;
// RunProgram reports that when it needs the interpreter.
bool RunInterpreterAlone();

// The linear address where the memory the launcher keeps while a child
// runs ends: the end of its block once RunProgram has shrunk it, above
// which the child is loaded. Memory above the launcher's block that others
// hold (an interpreter keeping part of itself at the top) does not move it.
std::uint32_t KeptMemoryEnd();

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset);

// Where the first occurrence of `bytes` that lies whole within the count
// bytes from segment:offset on starts, counted from offset; count when
// there is none. Reads nothing outside those bytes and writes nothing, as
// fast as the machine scans memory. The offset range must not wrap.
std::uint16_t FindInMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                           std::string_view bytes);

// How many of the count bytes from segment:offset on hold value. The
// offset range must not wrap.
std::uint16_t CountBytes(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                         std::uint8_t value);

// Sets count bytes from segment:offset to value, as far as the launcher
// holds that memory now: what lies beyond its block (a program a child
// left resident there) is left alone. The offset range must not wrap.
void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value);

// Hundredths of a second since midnight, 0 to kHundredthsPerDay - 1; 0
// again after midnight. Whole numbers, so the core needs no floating point.
inline constexpr std::uint32_t kHundredthsPerDay = 8'640'000;
std::uint32_t ClockHundredths();

// Rests the processor until the next interrupt: a key or the mouse, the
// clock's tick at the latest. A wait for input looks again after it, and
// leaves the processor (of an emulator's host, of a laptop) idle between.
void IdleUntilInterrupt();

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

// Returns to the text mode of the start (cleared) when the screen mode was
// changed, and ends with exit code 0. A record file still open is the
// caller's to close.
[[noreturn]] void EndProgram();

}  // namespace platform
