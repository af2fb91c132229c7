// The few file calls of the disk operating system that the record file is
// built on, with DOS's own error numbers (platform/shared/dos_error_numbers.h).
// The DOS platform makes them through INT 21h; the simulated PC keeps a
// directory of its own.
//
// Names are ASCIZ, relative to the current directory. Every call that
// reaches the disk may meet a critical error (a drive not ready, a
// write-protected disk): once the program's own handler is in force, the
// call then fails with kCriticalError plus the device's error code.
#pragma once

#include <cstdint>
#include <span>

#include "platform/shared/dos_error_numbers.h"

namespace platform::files {

using Handle = std::uint16_t;
using dos_error::Error;

using dos_error::kAccessDenied;
using dos_error::kCriticalError;
using dos_error::kFileNotFound;
using dos_error::kNoError;
using dos_error::kPathNotFound;
using dos_error::kTooManyOpenFiles;

template <typename T>
struct Result {
    T value;
    Error error;
};

enum class Access : std::uint8_t { Read = 0, ReadWrite = 2 };

// DOS's attributes of a file or directory of that name.
inline constexpr std::uint16_t kDirectoryAttribute = 0x10;
Result<std::uint16_t> FindName(const char* name);
Result<Handle> Open(const char* name, Access access);
// A new empty file, or an existing one emptied, open for reading and writing.
Result<Handle> Create(const char* name);
// Fewer bytes than asked for: the end of the file, or for a write a full disk.
Result<std::uint16_t> Read(Handle handle, std::span<char> bytes);
Result<std::uint16_t> Write(Handle handle, std::span<const char> bytes);
Result<std::uint32_t> SeekTo(Handle handle, std::uint32_t position);
// The file's length, with the position left at the end.
Result<std::uint32_t> SeekToEnd(Handle handle);
// The file's data and its directory entry written to the disk.
Error Commit(Handle handle);
Error Close(Handle handle);
// In the same directory; fails when a file of the new name exists.
Error Rename(const char* from, const char* to);
Error Delete(const char* name);
// Every buffer of every drive written out, disk caches included.
Error FlushBuffers();

// The bytes of the free clusters of the current drive.
Result<std::uint32_t> FreeBytes();

// The current drive (0 for A:) and each drive's current folder, where names
// without a drive and a leading backslash start: shared with a child, which
// may change them.
std::uint8_t CurrentDrive();
void SelectDrive(std::uint8_t drive);
// The current folder of the current drive, as DOS gives it: without the
// drive and the leading backslash, at most 63 characters and a NUL.
inline constexpr std::size_t kFolderBytes = 64;
Error CurrentFolder(std::span<char, kFolderBytes> into);
// A full path ("C:\GAMES") makes the folder its drive's current one.
Error ChangeFolder(const char* path);

}  // namespace platform::files
