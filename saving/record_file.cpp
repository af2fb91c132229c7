// The one file of fixed-length records, saved all or nothing.
//
// The first write starts a complete new copy of the file beside it (every
// byte of the old file, then the writes over it); closing makes the copy
// reach the disk and then puts it in the file's place in three steps, each
// of which changes one directory entry:
//
//     file -> old name,   copy -> file name,   old name deleted.
//
// The file is renamed away only after the copy is on the disk, and the old
// version is deleted only after the copy carries the file's name. So
// whatever moment a power cut takes, the disk holds the old version or the
// new one whole, and the names tell which; the next open finishes or undoes
// the replacement. Deletes, which also change the allocation table, only
// ever remove a version that is no longer needed.
//
// A directory that cannot take one more file gets the writes in place
// instead, as they come: nothing is lost in a run that ends normally, but a
// cut in the middle of such a save can leave the file part old and part
// new. So does a file beside it under one of the two names that cannot be
// removed (a directory, a read-only file): the replacement needs both.
//
// The copy is begun only where the drive has free clusters for all of it:
// some drives report writes as done that found no room.
#include "saving/record_file.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "failures/dos_errors.h"
#include "failures/fatal_error.h"
#include "platform/file_calls.h"
#include "saving/record_file_names.h"

namespace saving {
namespace {

namespace files = platform::files;
using failures::Failure;
using files::Error;
using files::Handle;

constexpr Handle kNoFile = 0xFFFF;
// The copy is made in pieces of this size, on the stack.
constexpr std::uint16_t kCopyPiece = 128;

// A handle kept as its complement, so that zeroed memory holds kNoFile.
class KeptHandle {
public:
    KeptHandle& operator=(Handle handle) {
        complement_ = static_cast<Handle>(~handle);
        return *this;
    }
    operator Handle() const { return static_cast<Handle>(~complement_); }

private:
    Handle complement_ = 0;
};

struct RecordFile {
    RecordFileNames names;
    KeptHandle list{};  // the file as found, open from OpenRecordFile on
    KeptHandle copy{};  // its new version, from the first write on
    std::uint16_t recordLength = 0;
    bool readOnly = false;   // the file could be opened for reading only
    bool inPlace = false;    // no copy could be made: writes go to the file
    bool copyMade = false;   // the copy stands on the disk
    bool replacing = false;  // the file has been renamed away
};

// The file is never open while a child runs, and then its state lies in
// memory the program lends to the child and zeroes when it has it back
// (.lent, platform/dos/com_program.ld): zeroed, it is the state of no
// file.
[[gnu::section(".lent")]] RecordFile file;

// Before the file is renamed away the copy is incomplete or not yet needed,
// and goes; after, it is the new version, and the next open puts it in
// place. Errors here change nothing: the failure that led here is the one
// reported.
void Abandon() {
    if (file.copy != kNoFile) files::Close(file.copy);
    if (file.list != kNoFile) files::Close(file.list);
    if (file.copyMade && !file.replacing) {
        files::Delete(file.names.copy.data());
        files::FlushBuffers();
    }
    file = RecordFile{};
}

[[noreturn]] void Fail(Failure failure) {
    Abandon();
    failures::EndWithFailure(failure);
}

// The failure is a parameter of the template, not of the call: passed at
// each of some twenty calls, it took more bytes than a copy of this for
// each of the two failures.
template <Failure kOtherwise>
[[gnu::noinline]] void Require(Error error) {
    if (error != files::kNoError) Fail(failures::FileCallFailure(error, kOtherwise));
}

template <Failure kOtherwise, typename T>
T Required(files::Result<T> result) {
    Require<kOtherwise>(result.error);
    return result.value;
}

// A change of the directory, made to reach the disk before the next one.
void Step(Error error) {
    Require<Failure::WriteFault>(error);
    Require<Failure::WriteFault>(files::FlushBuffers());
}

enum class Standing : std::uint8_t { Nothing, File, Directory };

Standing Under(const FileName& name) {
    const files::Result<std::uint16_t> found = files::FindName(name.data());
    if (found.error == files::kFileNotFound || found.error == files::kPathNotFound) {
        return Standing::Nothing;
    }
    Require<Failure::ReadFault>(found.error);
    return (found.value & files::kDirectoryAttribute) ? Standing::Directory : Standing::File;
}

// Deletes a version that is no longer needed; returns whether it went. One
// that cannot be deleted (read-only, say) stays, which is no reason to
// stop; a device that fails is.
bool DeleteUnneeded(const FileName& name) {
    const Error error = files::Delete(name.data());
    if (error >= files::kCriticalError) Fail(failures::FileCallFailure(error, Failure::WriteFault));
    Require<Failure::WriteFault>(files::FlushBuffers());
    return error == files::kNoError;
}

// Whether the name is free after a file of it is deleted; a directory of
// the name is left alone.
bool Remove(const FileName& name) {
    const Standing standing = Under(name);
    if (standing == Standing::File) return DeleteUnneeded(name);
    return standing == Standing::Nothing;
}

// Each state a cut can leave has one way on, and each step leads to a
// state of the same kind, so a cut during this repair is repaired the same
// way at the next open. Returns whether both names beside the file are
// free for the next replacement.
bool FinishOrUndoReplacement(const RecordFileNames& names) {
    if (Under(names.list) == Standing::Nothing) {
        // A copy stands without the file only once it is complete.
        if (Under(names.copy) == Standing::File) {
            Step(files::Rename(names.copy.data(), names.list.data()));
        } else if (Under(names.old) == Standing::File) {
            Step(files::Rename(names.old.data(), names.list.data()));
        }
    }
    const bool copyFree = Remove(names.copy);
    return Remove(names.old) && copyFree;
}

// The file written to: the copy once there is one.
Handle Target() {
    return file.copy != kNoFile ? file.copy : file.list;
}

std::uint32_t RecordStart(std::uint16_t number) {
    return std::uint32_t{static_cast<std::uint16_t>(number - 1)} * file.recordLength;
}

void WriteAt(Handle handle, std::uint32_t start, std::span<const char> bytes) {
    Required<Failure::WriteFault>(files::SeekTo(handle, start));
    const std::uint16_t written = Required<Failure::WriteFault>(files::Write(handle, bytes));
    // A full disk shows only as a short count, or later as a write that
    // reports success while nothing lands: the length tells.
    if (written != bytes.size() ||
        Required<Failure::WriteFault>(files::SeekToEnd(handle)) < start + bytes.size()) {
        Fail(Failure::DiskFull);
    }
}

void CopyWholeFile() {
    std::array<char, kCopyPiece> piece;
    std::uint32_t copied = 0;
    Required<Failure::ReadFault>(files::SeekTo(file.list, 0));
    for (;;) {
        const std::uint16_t read = Required<Failure::ReadFault>(files::Read(file.list, piece));
        if (read == 0) return;
        WriteAt(file.copy, copied, std::span<const char>(piece.data(), read));
        copied += read;
    }
}

// The copy, as long as the file or as far as the first write reaches,
// needs that many bytes of free clusters: a drive without them may still
// report the writes as done, and the copy then has a length and nothing
// behind it.
void RequireRoomForCopy(std::uint32_t firstWriteEnd) {
    const std::uint32_t length = Required<Failure::ReadFault>(files::SeekToEnd(file.list));
    if (std::max(length, firstWriteEnd) > Required<Failure::WriteFault>(files::FreeBytes())) {
        Fail(Failure::DiskFull);
    }
}

void StartCopy(std::uint32_t firstWriteEnd) {
    const files::Result<Handle> created = files::Create(file.names.copy.data());
    // DOS refuses a new file in a full directory with "access denied";
    // DOSBox answers "file not found" when its host folder refuses one. A
    // device error stops the save instead: writing in place would meet it
    // as well.
    if (created.error != files::kNoError && created.error < files::kCriticalError) {
        file.inPlace = true;
        return;
    }
    file.copy = Required<Failure::WriteFault>(created);
    file.copyMade = true;
    RequireRoomForCopy(firstWriteEnd);
    CopyWholeFile();
}

// DOS gives the handle up even when writing out what is left fails.
Error CloseHandle(KeptHandle& handle) {
    const Error error = files::Close(handle);
    handle = kNoFile;
    return error;
}

// The copy reaches the disk, then takes the file's place.
void Replace() {
    Require<Failure::WriteFault>(files::Commit(file.copy));
    Require<Failure::WriteFault>(CloseHandle(file.copy));
    // Only ever read: nothing of it can be lost in closing.
    CloseHandle(file.list);
    Require<Failure::WriteFault>(files::FlushBuffers());

    Require<Failure::WriteFault>(files::Rename(file.names.list.data(), file.names.old.data()));
    file.replacing = true;
    Require<Failure::WriteFault>(files::FlushBuffers());
    Step(files::Rename(file.names.copy.data(), file.names.list.data()));
    // The new version is in place: an old one that stays is deleted at the
    // next open.
    DeleteUnneeded(file.names.old);
}

}  // namespace

void OpenRecordFile(std::string_view name, std::uint16_t recordLength) {
    file = RecordFile{NamesOfRecordFile(name)};
    file.recordLength = recordLength;
    file.inPlace = !FinishOrUndoReplacement(file.names);

    const char* listName = file.names.list.data();
    files::Result<Handle> opened = files::Open(listName, files::Access::ReadWrite);
    switch (opened.error) {
        case files::kNoError: break;
        case files::kFileNotFound:
            opened.value = Required<Failure::WriteFault>(files::Create(listName));
            // On the disk before a copy of it can be: a copy without the
            // file counts as complete.
            Require<Failure::WriteFault>(files::FlushBuffers());
            break;
        case files::kAccessDenied:
            file.readOnly = true;
            opened.value = Required<Failure::ReadFault>(files::Open(listName, files::Access::Read));
            break;
        default: Fail(failures::FileCallFailure(opened.error, Failure::ReadFault));
    }
    file.list = opened.value;
}

std::uint32_t RecordFileLength() {
    return Required<Failure::ReadFault>(files::SeekToEnd(Target()));
}

void ReadRecord(std::uint16_t number, std::span<char> record) {
    const Handle handle = Target();
    Required<Failure::ReadFault>(files::SeekTo(handle, RecordStart(number)));
    if (Required<Failure::ReadFault>(files::Read(handle, record)) != record.size()) {
        Fail(Failure::ReadFault);
    }
}

void WriteRecord(std::uint16_t number, std::span<const char> record) {
    // A file open for reading only refuses the write itself, as DOS does.
    const std::uint32_t start = RecordStart(number);
    if (file.copy == kNoFile && !file.inPlace && !file.readOnly) {
        StartCopy(start + record.size());
    }
    WriteAt(Target(), start, record);
}

void CloseRecordFile() {
    if (file.list == kNoFile) return;
    if (file.copyMade) {
        Replace();
    } else {
        // Written in place or not at all: closing writes out what is left.
        Require<Failure::WriteFault>(CloseHandle(file.list));
    }
    file = RecordFile{};
}

}  // namespace saving
