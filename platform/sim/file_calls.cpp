// The disk: one directory kept in memory, the file calls on it with DOS's
// answers, its faults and power cuts.
#include "platform/file_calls.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

using platform::files::Error;
using platform::files::Handle;
using platform::files::Result;

// Answers DOS file calls for a machine with several drives and folders, held as maps from names to
// files. A name is looked up in the current folder of the current drive, which SelectDrive and
// ChangeFolder move; an open handle remembers its own folder and so is not affected. File calls
// run inside a FileCallScope, which can plant a critical error at the start and, once the call is
// logged, throw PowerCut at the end. Written data sits in a file's bytes until Commit, Close or
// FlushBuffers copies it to onDisk, the copy that normally outlasts a power cut.
constexpr Handle kFirstHandle = 5;  // after DOS's five standard handles

// The one folder whose files are in pc.disk; FilesOf looks for the others in pc.elsewhere.
constexpr std::string_view kStartFolder = "C:\\";

// The folder names without a path are looked up in, as Pc::elsewhere names it.
std::string Here(const Pc& pc) {
    // The stored folder begins with its backslash and lacks the drive, so drive D with \GAMES
    // gives D:\GAMES. The current drive must have an entry in currentFolders, or at() throws.
    return std::string(1, pc.currentDrive) + ":" + pc.currentFolders.at(pc.currentDrive);
}

// The index operator adds an empty folder when there is none. A drive's root that ChangeFolder
// accepted without an entry in elsewhere therefore works like an empty folder.
std::map<std::string, DiskFile>& FilesOf(Pc& pc, const std::string& folder) {
    return folder == kStartFolder ? pc.disk : pc.elsewhere[folder];
}

std::map<std::string, DiskFile>& FilesHere(Pc& pc) {
    return FilesOf(pc, Here(pc));
}

// Searches the current folder only. The result is null if the name is missing and must not be used
// once the entry is erased.
DiskFile* Find(Pc& pc, const std::string& name) {
    std::map<std::string, DiskFile>& files = FilesHere(pc);
    const auto found = files.find(name);
    return found == files.end() ? nullptr : &found->second;
}

bool IsOpen(const Pc& pc, const std::string& name) {
    return std::any_of(sim::internal::Model(pc).handles.begin(),
                       sim::internal::Model(pc).handles.end(), [&](const auto& entry) {
                           // Both parts must match, since a file of the same name may be open in
                           // another folder.
                           return entry.second.folder == Here(pc) && entry.second.name == name;
                       });
}

// DOS lets a program rename or delete a file it holds open, and later
// writes through the handle then land in freed space: a fault of the
// program here.
void RequireClosed(const Pc& pc, const std::string& name) {
    if (IsOpen(pc, name)) throw std::logic_error("renaming or deleting an open file: " + name);
}

// Every file of every folder.
template <typename Visit>
void ForEachFile(Pc& pc, Visit visit) {
    // The start folder is kept apart from elsewhere, so both have to be walked for a flush or
    // power cut to reach the whole machine.
    for (auto& entry : pc.disk) visit(entry.second);
    for (auto& [folder, files] : pc.elsewhere) {
        for (auto& entry : files) visit(entry.second);
    }
}

// Throws for a number not in the table, so a program's use of a closed handle stops the run
// instead of yielding an error code.
Pc::Insides::OpenHandle& HandleOf(Pc& pc, Handle handle) {
    const auto found = sim::internal::Model(pc).handles.find(handle);
    if (found == sim::internal::Model(pc).handles.end())
        throw std::logic_error("a file handle that is not open");
    return found->second;
}

// Uses the folder stored at opening, not the current one, so reads and writes still reach the
// right file after ChangeFolder.
DiskFile& FileOf(Pc& pc, const Pc::Insides::OpenHandle& open) {
    return FilesOf(pc, open.folder).at(open.name);
}

// Returns a dropped file's bytes to the free count, if there is a limit. The limit is one number
// shared by the drives and folders.
void GiveBack(Pc& pc, std::size_t bytes) {
    if (pc.faults.diskFreeBytes) *pc.faults.diskFreeBytes += static_cast<std::uint32_t>(bytes);
}

// What a power cut does to every file, and to the open handles.
void CutPower(Pc& pc) {
    // Settles the contents alone: folders, names and finished renames stay. Afterwards a file's
    // two copies are equal, whichever way the fault decides.
    ForEachFile(pc, [&pc](DiskFile& file) {
        if (pc.faults.unflushedWritesLand) {
            file.onDisk = file.bytes;
        } else {
            file.bytes = file.onDisk;
        }
    });
    // Has to come before the throw, which ends the function.
    sim::internal::Model(pc).handles.clear();
    throw PowerCut{};
}

// Every file call: DOS acts on a break first, a critical error of the
// call's kind stops it before it does anything, and the power may go once
// it is done.
class FileCallScope {
public:
    // A throw from here leaves the object unbuilt, so its destructor does not add the call to the
    // log.
    FileCallScope(Pc& pc, FileCall call) : pc_(pc), call_(call) {
        internal::EnterDos(pc);
        const auto& critical = pc.faults.criticalError;
        if (critical && critical->call == call) {
            // The prompt would wait for a person, so a planned critical error needs the program's
            // own handlers in place.
            if (!pc.ownHandlers) {
                throw std::logic_error("DOS's own Abort, Retry, Fail? prompt takes over");
            }
            critical_ = platform::files::kCriticalError + critical->code;
        }
    }
    // The throw replaces the result the call was about to return, though its work is done. Without
    // noexcept(false) the process would terminate instead.
    ~FileCallScope() noexcept(false) {
        pc_.fileCalls.push_back(call_);
        // Compared after logging, so 1 means the first logged call. If the call is already being
        // left by an exception, the cut is dropped, as a second exception would terminate the
        // process.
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

// Closed numbers are used again, lowest first, so a program that closes handle 5 gets 5 at its
// next open.
Handle OpenHandleFor(Pc& pc, const std::string& name, bool forWriting) {
    Handle handle = kFirstHandle;
    while (sim::internal::Model(pc).handles.count(handle) != 0) ++handle;
    // The current folder is recorded now, because a later ChangeFolder must not change which file
    // the handle means.
    sim::internal::Model(pc).handles[handle] =
        Pc::Insides::OpenHandle{Here(pc), name, forWriting, 0};
    return handle;
}

}  // namespace

// Writes to the start folder whatever folder is current, without logging a call or charging free
// space. Filling both copies makes the contents count as flushed.
void Pc::WriteRecordFile(std::string_view bytes) {
    disk[std::string(kRecordFileName)] = DiskFile{std::string(bytes), std::string(bytes)};
}

// Looks in the start folder and returns unflushed writes as well. An empty result does not show
// whether the file exists.
std::string Pc::ReadRecordFile() const {
    const auto found = disk.find(std::string(kRecordFileName));
    return found == disk.end() ? std::string() : found->second.bytes;
}

bool Pc::RecordFileExists() const {
    return disk.count(std::string(kRecordFileName)) != 0;
}

// Tests for an open handle of whatever file or folder, not for the record file by name.
bool Pc::RecordFileOpen() const {
    return !model_.handles.empty();
}

// Lists the start folder alone, in the map's sorted order.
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
    // A directory reports its attribute alone, without the archive or read-only bits.
    if (file->directory) return {kDirectoryAttribute, kNoError};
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
    // Read-only matters just for ReadWrite access; a directory is refused either way.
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
        // Emptying a file under an open handle counts as the same program mistake as deleting it.
        sim::RequireClosed(pc, dosName);
        sim::GiveBack(pc, file->bytes.size());
        *file = sim::DiskFile{};
    } else {
        // Checked only for a new name, so a full directory does not stop an existing file from
        // being emptied.
        if (pc.faults.cannotCreate) return {0, kPathNotFound};
        if (pc.faults.directoryFull) return {0, kAccessDenied};
        sim::FilesHere(pc)[dosName] = sim::DiskFile{};
    }
    return {sim::OpenHandleFor(pc, dosName, true), kNoError};
}

Result<std::uint16_t> Read(Handle handle, std::span<char> bytes) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Read);
    sim::Pc::Insides::OpenHandle& open = sim::HandleOf(pc, handle);
    if (call.Critical()) return {0, call.Critical()};
    const std::string& contents = sim::FileOf(pc, open).bytes;
    // At position 30 in a file of 20 bytes the start becomes 20 and the count 0, which reads as
    // end of file with no error.
    const std::size_t start = std::min<std::size_t>(open.position, contents.size());
    const std::size_t count = std::min(bytes.size(), contents.size() - start);
    std::copy_n(contents.begin() + static_cast<std::ptrdiff_t>(start), count, bytes.begin());
    // Advances by what was read, not by what was asked, so the next read goes on from there.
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
    const std::size_t asked = open.position + bytes.size();
    std::size_t reach = asked;
    std::optional<std::uint32_t>& free = pc.faults.diskFreeBytes;
    // The free bytes limit the file's growth, not the write: bytes that overlap existing contents
    // fit even with nothing free.
    if (free && reach > size + *free) reach = size + *free;
    if (reach > size) {
        if (free) *free -= static_cast<std::uint32_t>(reach - size);
        contents.resize(reach, '\0');
    }
    // From position 130 in a file of 100 bytes with 20 free, the reach is 120. The file gains 20
    // zeros, but the count is 0 and the position stays at 130.
    const std::size_t count = reach > open.position ? reach - open.position : 0;
    if (count > 0) std::copy_n(bytes.begin(), count, contents.begin() + open.position);
    if (pc.faults.writesClaimSuccess && reach < asked) {
        // The file takes the whole length, with nothing behind what did not fit.
        contents.resize(asked, '\0');
        // The caller sees a full write: the position and the count match what was asked, though
        // some bytes were replaced by zeros.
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
    // A position past the end is accepted and leaves the file's length alone until a write.
    open.position = position;
    return {position, kNoError};
}

Result<std::uint32_t> SeekToEnd(Handle handle) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Seek);
    sim::Pc::Insides::OpenHandle& open = sim::HandleOf(pc, handle);
    if (call.Critical()) return {0, call.Critical()};
    // Uses the live length, including writes not yet flushed.
    open.position = static_cast<std::uint32_t>(sim::FileOf(pc, open).bytes.size());
    return {open.position, kNoError};
}

Error Commit(Handle handle) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Commit);
    sim::DiskFile& file = sim::FileOf(pc, sim::HandleOf(pc, handle));
    if (call.Critical()) return call.Critical();
    // From here on a power cut falls back to these contents.
    file.onDisk = file.bytes;
    return kNoError;
}

Error Close(Handle handle) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Close);
    sim::DiskFile& file = sim::FileOf(pc, sim::HandleOf(pc, handle));
    // DOS gives the handle up even when writing out its data fails.
    sim::internal::Model(pc).handles.erase(handle);
    if (call.Critical()) return call.Critical();
    // Reached only without a critical error; after one, the handle is gone but the data stays
    // unflushed.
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
    if (sim::Find(pc, newName) != nullptr) return kAccessDenied;
    sim::RequireClosed(pc, oldName);
    // Old and new names are both taken in the current folder, so a rename does not move a file
    // between folders.
    std::map<std::string, sim::DiskFile>& files = sim::FilesHere(pc);
    auto entry = files.extract(oldName);
    // The key of an extracted node can be changed without copying the file. The insert succeeds
    // because the new name was found to be free above.
    entry.key() = newName;
    files.insert(std::move(entry));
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
    // The size is read through a pointer that the erase below makes invalid.
    sim::GiveBack(pc, file->bytes.size());
    sim::FilesHere(pc).erase(dosName);
    return kNoError;
}

Error FlushBuffers() {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::FlushBuffers);
    if (call.Critical()) return call.Critical();
    // Covers files without an open handle and those in other folders too.
    sim::ForEachFile(pc, [](sim::DiskFile& file) { file.onDisk = file.bytes; });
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
    // Integer division drops the part cluster, so 1,300 free bytes are reported as 1,024. Write
    // may still use the remainder.
    return {free / kClusterBytes * kClusterBytes, kNoError};
}

// Enters DOS without a FileCallScope, so it is not logged and meets neither a planned critical
// error nor a power cut. Drive A is 0, so C gives 2.
std::uint8_t CurrentDrive() {
    sim::Pc& pc = sim::Machine();
    sim::internal::EnterDos(pc);
    return static_cast<std::uint8_t>(pc.currentDrive - 'A');
}

void SelectDrive(std::uint8_t drive) {
    sim::Pc& pc = sim::Machine();
    sim::internal::EnterDos(pc);
    // DOS keeps the current drive when the number names none.
    const char letter = static_cast<char>('A' + drive);
    // A drive exists if it has an entry in currentFolders. This check keeps the lookup in Here
    // from throwing.
    if (pc.currentFolders.count(letter) != 0) pc.currentDrive = letter;
}

Error CurrentFolder(std::span<char, kFolderBytes> into) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Folder);
    if (call.Critical()) return call.Critical();
    const std::string& folder = pc.currentFolders.at(pc.currentDrive);
    // The stored leading backslash is not copied, so a folder of exactly kFolderBytes characters
    // still leaves room for one closing zero.
    if (folder.size() > kFolderBytes) throw std::logic_error("a folder deeper than DOS keeps");
    std::fill(into.begin(), into.end(), '\0');
    // \GAMES comes out as GAMES, and a root as an empty string. The zeros filled in before end the
    // text.
    std::copy(folder.begin() + 1, folder.end(), into.begin());
    return kNoError;
}

Error ChangeFolder(const char* path) {
    sim::Pc& pc = sim::Machine();
    FileCallScope call(pc, FileCall::Folder);
    if (call.Critical()) return call.Critical();
    const std::string folder = sim::internal::DosName(path);
    // The length is tested first because substr would throw on an empty string.
    if (folder.size() < 3 || folder.substr(1, 2) != ":\\") {
        throw std::logic_error("a folder named without its drive: " + folder);
    }
    // A known drive's root exists even if elsewhere has no entry for it, as with the start folder,
    // whose files are in pc.disk.
    const bool root = folder.size() == 3 && pc.currentFolders.count(folder[0]) != 0;
    if (!root && pc.elsewhere.count(folder) == 0) return kPathNotFound;
    // Drops the drive and colon, so D:\GAMES is kept as \GAMES under D. The current drive does not
    // change; that takes SelectDrive.
    pc.currentFolders[folder[0]] = folder.substr(2);
    return kNoError;
}

}  // namespace platform::files
