// The disk: one directory kept in memory, the file calls on it with DOS's
// answers, its faults and power cuts.
#include <algorithm>
#include <stdexcept>

#include "platform/file_calls.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

using platform::files::Error;
using platform::files::Handle;
using platform::files::Result;

// Answers DOS file calls from a map of names to files held in the simulated machine. A call first
// builds a FileCallScope, which enters DOS and picks up a planned critical error; it then finds
// its file by name or handle, acts, and returns a value with an error code. Leaving the scope logs
// the call and may throw PowerCut in place of that result. Reads and writes work on a file's
// bytes, while Commit, Close and FlushBuffers copy them to onDisk, which a power cut normally
// falls back to. Handles refer to files by name, so an open file must keep its name.
constexpr Handle kFirstHandle = 5;  // after DOS's five standard handles

// Gives null for a name that is not on the disk. The pointer leads into the map's own entry, so it
// must not be used after that entry is erased.
DiskFile* Find(Pc& pc, const std::string& name) {
    const auto found = pc.disk.find(name);
    return found == pc.disk.end() ? nullptr : &found->second;
}

bool IsOpen(const Pc& pc, const std::string& name) {
    return std::any_of(sim::internal::Model(pc).handles.begin(),
                       sim::internal::Model(pc).handles.end(),
                       [&name](const auto& entry) { return entry.second.name == name; });
}

// DOS lets a program rename or delete a file it holds open, and later
// writes through the handle then land in freed space: a fault of the
// program here.
void RequireClosed(const Pc& pc, const std::string& name) {
    // A handle finds its file by name in FileOf, so a renamed or deleted entry would leave that
    // handle leading nowhere.
    if (IsOpen(pc, name)) throw std::logic_error("renaming or deleting an open file: " + name);
}

// An unknown handle throws instead of giving a DOS error code. The reference leads into the handle
// table, so a caller's change to the position lasts until the next call.
Pc::Insides::OpenHandle& HandleOf(Pc& pc, Handle handle) {
    const auto found = sim::internal::Model(pc).handles.find(handle);
    if (found == sim::internal::Model(pc).handles.end())
        throw std::logic_error("a file handle that is not open");
    return found->second;
}

// Throws if the name has left the disk, which RequireClosed prevents in Rename and Delete.
DiskFile& FileOf(Pc& pc, const Pc::Insides::OpenHandle& open) {
    return pc.disk.at(open.name);
}

// Undoes the charge Write makes for growing a file. Callers run it before they drop the contents,
// because the size is taken from them; without a limit there is nothing to count.
void GiveBack(Pc& pc, std::size_t bytes) {
    if (pc.faults.diskFreeBytes) *pc.faults.diskFreeBytes += static_cast<std::uint32_t>(bytes);
}

// What a power cut does to every file, and to the open handles.
void CutPower(Pc& pc) {
    // The names stay as they are, so a finished create, rename or delete outlasts the cut and just
    // the contents are settled.
    for (auto& [name, file] : pc.disk) {
        if (pc.faults.unflushedWritesLand) {
            file.onDisk = file.bytes;
        } else {
            // A file committed as AB and then extended to ABCD goes back to AB.
            file.bytes = file.onDisk;
        }
    }
    // Cleared before the throw, so whoever catches PowerCut finds no handle left open.
    sim::internal::Model(pc).handles.clear();
    throw PowerCut{static_cast<std::uint32_t>(pc.fileCalls.size())};
}

// Every file call: DOS acts on a break first, a critical error of the
// call's kind stops it before it does anything, and the power may go once
// it is done.
class FileCallScope {
public:
    // If this constructor throws, the destructor does not run, so the call is not logged and
    // cannot set off a power cut.
    FileCallScope(Pc& pc, FileCall call) : pc_(pc), call_(call) {
        internal::EnterDos(pc);
        const auto& critical = pc.faults.criticalError;
        if (critical && critical->call == call) {
            if (!pc.ownHandlers) {
                throw std::logic_error("DOS's own Abort, Retry, Fail? prompt takes over");
            }
            // The error is just kept here. The call has to ask Critical() itself and return before
            // it does its work.
            critical_ = platform::files::kCriticalError + critical->code;
        }
    }
    // Destructors are noexcept by default, and PowerCut leaving one would then end the process;
    // noexcept(false) lets it reach the caller.
    ~FileCallScope() noexcept(false) {
        pc_.fileCalls.push_back(call_);
        // The call is already logged, so the count starts at 1: a value of 3 cuts the power after
        // the third logged call. A second exception during unwinding would terminate the process,
        // so no cut happens while one is in flight.
        if (pc_.faults.powerCutAfterCall == pc_.fileCalls.size() &&
            std::uncaught_exceptions() == 0) {
            CutPower(pc_);
        }
    }
    FileCallScope(const FileCallScope&) = delete;
    FileCallScope& operator=(const FileCallScope&) = delete;

    // The critical error the call meets, or kNoError.
    Error Critical() const { return critical_; }

private:
    Pc& pc_;
    FileCall call_;
    Error critical_ = platform::files::kNoError;
};

// Takes the lowest free number: with 5 and 7 in use the new handle is 6. The position starts at
// the beginning of the file.
Handle OpenHandleFor(Pc& pc, const std::string& name, bool forWriting) {
    Handle handle = kFirstHandle;
    while (sim::internal::Model(pc).handles.count(handle) != 0) ++handle;
    sim::internal::Model(pc).handles[handle] = Pc::Insides::OpenHandle{name, forWriting, 0};
    return handle;
}

}  // namespace

// Bypasses the file calls, so nothing is logged and no free space is charged. Both copies are
// filled, which lets the contents outlast a power cut.
void Pc::WriteRecordFile(std::string_view bytes) {
    disk[std::string(kRecordFileName)] = DiskFile{std::string(bytes), std::string(bytes)};
}

// Reads the live copy, including writes not yet flushed. A missing file and an empty one both give
// an empty string; RecordFileExists tells them apart.
std::string Pc::ReadRecordFile() const {
    const auto found = disk.find(std::string(kRecordFileName));
    return found == disk.end() ? std::string() : found->second.bytes;
}

bool Pc::RecordFileExists() const {
    return disk.count(std::string(kRecordFileName)) != 0;
}

// True while the table holds a handle, whichever file that handle belongs to.
bool Pc::RecordFileOpen() const {
    return !model_.handles.empty();
}

std::vector<std::string> Pc::FileNames() const {
    std::vector<std::string> names;
    for (const auto& entry : disk) names.push_back(entry.first);
    return names;
}

}  // namespace sim

namespace platform::files {

using sim::FileCall;
using sim::FileCallScope;

Result<std::uint16_t> FindName(const char* name) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::FindName);
    if (call.Critical()) return {0, call.Critical()};
    const sim::DiskFile* file = sim::Find(pc, sim::internal::DosName(name));
    if (file == nullptr) return {0, kFileNotFound};
    constexpr std::uint16_t kReadOnlyAttribute = 0x01;
    constexpr std::uint16_t kArchiveAttribute = 0x20;
    if (file->directory) return {kDirectoryAttribute, kNoError};
    // A plain file gives 0x20 and a read-only one 0x21.
    return {
        static_cast<std::uint16_t>(kArchiveAttribute | (file->readOnly ? kReadOnlyAttribute : 0)),
        kNoError};
}

Result<Handle> Open(const char* name, Access access) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Open);
    if (call.Critical()) return {0, call.Critical()};
    const std::string dosName = sim::internal::DosName(name);
    const sim::DiskFile* file = sim::Find(pc, dosName);
    const bool forWriting = access == Access::ReadWrite;
    if (file == nullptr) return {0, kFileNotFound};
    // A read-only file can still be opened for reading.
    if (file->directory || (forWriting && file->readOnly)) return {0, kAccessDenied};
    return {sim::OpenHandleFor(pc, dosName, forWriting), kNoError};
}

Result<Handle> Create(const char* name) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Create);
    if (call.Critical()) return {0, call.Critical()};
    const std::string dosName = sim::internal::DosName(name);
    sim::DiskFile* file = sim::Find(pc, dosName);
    if (file != nullptr) {
        if (file->directory || file->readOnly) return {0, kAccessDenied};
        sim::RequireClosed(pc, dosName);
        // The old size must be read before the entry is reset. The reset replaces onDisk too, so a
        // power cut cannot bring the old contents back.
        sim::GiveBack(pc, file->bytes.size());
        *file = sim::DiskFile{};
    } else {
        // These two faults stop new names only; emptying an existing file still works.
        if (pc.faults.cannotCreate) return {0, kPathNotFound};
        if (pc.faults.directoryFull) return {0, kAccessDenied};
        pc.disk[dosName] = sim::DiskFile{};
    }
    return {sim::OpenHandleFor(pc, dosName, true), kNoError};
}

Result<std::uint16_t> Read(Handle handle, std::span<char> bytes) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Read);
    // Looked up before the critical error is considered, so a bad handle throws even when an error
    // is planned.
    sim::Pc::Insides::OpenHandle& open = sim::HandleOf(pc, handle);
    if (call.Critical()) return {0, call.Critical()};
    const std::string& contents = sim::FileOf(pc, open).bytes;
    // A seek may have left the position past the end. Clamping it makes the count 0 and keeps the
    // subtraction below from wrapping around.
    const std::size_t start = std::min<std::size_t>(open.position, contents.size());
    const std::size_t count = std::min(bytes.size(), contents.size() - start);
    std::copy_n(contents.begin() + static_cast<std::ptrdiff_t>(start), count, bytes.begin());
    open.position += static_cast<std::uint32_t>(count);
    return {static_cast<std::uint16_t>(count), kNoError};
}

Result<std::uint16_t> Write(Handle handle, std::span<const char> bytes) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Write);
    sim::Pc::Insides::OpenHandle& open = sim::HandleOf(pc, handle);
    if (call.Critical()) return {0, call.Critical()};
    if (!open.forWriting) return {0, kAccessDenied};
    std::string& contents = sim::FileOf(pc, open).bytes;

    // Writing past the end lengthens the file with zeros up to the start;
    // a full disk takes what fits.
    const std::size_t size = contents.size();
    // From position 100 in a file of 100 bytes, writing 50 asks for a length of 150. With 20 bytes
    // free the reach is 120, so 20 bytes are written and none stay free.
    const std::size_t asked = open.position + bytes.size();
    std::size_t reach = asked;
    std::optional<std::uint32_t>& free = pc.faults.diskFreeBytes;
    if (free && reach > size + *free) reach = size + *free;
    if (reach > size) {
        // Growth alone is charged, including a gap of zeros; overwriting existing bytes costs
        // nothing.
        if (free) *free -= static_cast<std::uint32_t>(reach - size);
        contents.resize(reach, '\0');
    }
    // When the disk fills up inside the gap, the reach ends before the position and no data is
    // written.
    const std::size_t count = reach > open.position ? reach - open.position : 0;
    if (count > 0) std::copy_n(bytes.begin(), count, contents.begin() + open.position);
    if (pc.faults.writesClaimSuccess && reach < asked) {
        // The file takes the whole length, with nothing behind what did not fit.
        contents.resize(asked, '\0');
        open.position = static_cast<std::uint32_t>(asked);
        return {static_cast<std::uint16_t>(bytes.size()), kNoError};
    }
    open.position += static_cast<std::uint32_t>(count);
    return {static_cast<std::uint16_t>(count), kNoError};
}

Result<std::uint32_t> SeekTo(Handle handle, std::uint32_t position) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Seek);
    sim::Pc::Insides::OpenHandle& open = sim::HandleOf(pc, handle);
    if (call.Critical()) return {0, call.Critical()};
    // The position is not checked against the length; Read and Write deal with one past the end.
    open.position = position;
    return {position, kNoError};
}

Result<std::uint32_t> SeekToEnd(Handle handle) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Seek);
    sim::Pc::Insides::OpenHandle& open = sim::HandleOf(pc, handle);
    if (call.Critical()) return {0, call.Critical()};
    open.position = static_cast<std::uint32_t>(sim::FileOf(pc, open).bytes.size());
    return {open.position, kNoError};
}

Error Commit(Handle handle) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Commit);
    sim::DiskFile& file = sim::FileOf(pc, sim::HandleOf(pc, handle));
    if (call.Critical()) return call.Critical();
    // Skipped on a critical error, so a power cut would still fall back to the previous flush.
    file.onDisk = file.bytes;
    return kNoError;
}

Error Close(Handle handle) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Close);
    // This reference leads into the disk, not the handle table, so it stays good after the handle
    // is erased.
    sim::DiskFile& file = sim::FileOf(pc, sim::HandleOf(pc, handle));
    // DOS gives the handle up even when writing out its data fails.
    sim::internal::Model(pc).handles.erase(handle);
    if (call.Critical()) return call.Critical();
    file.onDisk = file.bytes;
    return kNoError;
}

Error Rename(const char* from, const char* to) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Rename);
    if (call.Critical()) return call.Critical();
    const std::string oldName = sim::internal::DosName(from);
    const std::string newName = sim::internal::DosName(to);
    if (sim::Find(pc, oldName) == nullptr) return kFileNotFound;
    // Renaming a file to its own name also ends here.
    if (sim::Find(pc, newName) != nullptr) return kAccessDenied;
    sim::RequireClosed(pc, oldName);
    // Moving the map node to a new key keeps both copies of the contents, so unflushed writes stay
    // unflushed.
    auto entry = pc.disk.extract(oldName);
    entry.key() = newName;
    pc.disk.insert(std::move(entry));
    return kNoError;
}

Error Delete(const char* name) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Delete);
    if (call.Critical()) return call.Critical();
    const std::string dosName = sim::internal::DosName(name);
    const sim::DiskFile* file = sim::Find(pc, dosName);
    // DOS's delete looks for files only.
    if (file == nullptr || file->directory) return kFileNotFound;
    if (file->readOnly) return kAccessDenied;
    sim::RequireClosed(pc, dosName);
    // Must come before the erase, which leaves the file pointer dangling.
    sim::GiveBack(pc, file->bytes.size());
    pc.disk.erase(dosName);
    return kNoError;
}

Error FlushBuffers() {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::FlushBuffers);
    if (call.Critical()) return call.Critical();
    for (auto& entry : pc.disk) entry.second.onDisk = entry.second.bytes;
    return kNoError;
}

Result<std::uint32_t> FreeBytes() {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::FreeSpace);
    if (call.Critical()) return {0, call.Critical()};
    // Clusters of 512 bytes; a disk without a limit has the most that DOS
    // counts, 65,535.
    constexpr std::uint32_t kClusterBytes = 512;
    const std::uint32_t free = pc.faults.diskFreeBytes.value_or(0xFFFF * kClusterBytes);
    // Rounds down to whole clusters: 1,000 free bytes are reported as 512, and 511 as 0.
    return {free / kClusterBytes * kClusterBytes, kNoError};
}

}  // namespace platform::files
