// The file calls of the record file, through INT 21h. Names and buffers lie
// in the program's one segment, which DS and ES address.
#include "platform/file_calls.h"

#include "platform/dos/break_and_critical_error.h"
#include "platform/dos/dos_version.h"
#include "platform/dos/real_mode.h"

namespace platform::files {
namespace {

// DOS 3.30 brought the call that commits one file.
constexpr std::uint16_t kCommitVersion = 0x031E;

// The error of a call made with our critical-error handler in force: the
// critical error when one was met (DOS 3.1 and later fail the call with
// error 83 then; earlier versions let it return as if it had worked),
// else DOS's own. Called, not copied into each wrapper: inlined, it took
// the critical error in two places of each.
[[gnu::noinline]] Error OutcomeOf(std::uint16_t flags, std::uint16_t ax) {
    const std::int16_t critical = dos::TakeCriticalError();
    if (critical >= 0) return static_cast<Error>(kCriticalError + critical);
    return (flags & dos::kCarryFlag) ? ax : kNoError;
}

// The one DOS call of every file operation; regs then holds what DOS left
// in them.
Error CallFor(Registers& regs) {
    dos::TakeCriticalError();
    const std::uint16_t flags = dos::CallDos(regs);
    return OutcomeOf(flags, regs.ax);
}

template <typename T>
Result<T> Call(Registers regs, T (*value)(const Registers&)) {
    const Error error = CallFor(regs);
    return {error == kNoError ? value(regs) : T{}, error};
}

[[gnu::noinline]] Error Call(Registers regs) {
    return CallFor(regs);
}

// The calls that take a name or a buffer in SI or DI besides DX, which the
// common wrapper does not pass: the new name of a rename in ES:DI, the
// current folder's buffer in DS:SI. Neither call reads the other register,
// so both get the same offset.
Error CallWithIndexRegister(std::uint16_t ax, std::uint16_t dx, std::uint16_t index) {
    dos::TakeCriticalError();
    std::uint16_t si = index, di = index;
    bool carry;
    asm volatile(
        "pushw %%ds\n\t"
        "pushw %%es\n\t"
        "pushl %%ebp\n\t"
        "int %[dos]\n\t"
        "popl %%ebp\n\t"
        "popw %%es\n\t"
        "popw %%ds"
        : "+a"(ax), "+S"(si), "+D"(di), "=@ccc"(carry)
        : "d"(dx), [dos] "i"(DOS_INTERRUPT)
        : "bx", "cx", "memory");
    return OutcomeOf(carry ? dos::kCarryFlag : 0, ax);
}

std::uint16_t Ax(const Registers& regs) {
    return regs.ax;
}

std::uint16_t Cx(const Registers& regs) {
    return regs.cx;
}

// AX sectors a cluster, BX free clusters, CX bytes a sector. A cluster has
// at most 64 KiB, so the bytes of 65,535 of them still fit.
std::uint32_t FreeClusterBytes(const Registers& regs) {
    return std::uint32_t{regs.ax} * regs.cx * regs.bx;
}

std::uint32_t DxAx(const Registers& regs) {
    return std::uint32_t{regs.dx} << 16 | regs.ax;
}

std::uint16_t NameOffset(const char* name) {
    return dos::OwnOffset(name);
}

// Major version in the high byte, minor in the low one.
std::uint16_t DosVersion() {
    const dos::DosVersion version = dos::QueryDosVersion();
    return static_cast<std::uint16_t>(version.major << 8 | version.minor);
}

}  // namespace

Result<std::uint16_t> FindName(const char* name) {
    // Reading the attributes finds files and directories alike.
    return Call<std::uint16_t>({.ax = dos::DosAx(DOS_FILE_ATTRIBUTES), .dx = NameOffset(name)}, Cx);
}

Result<Handle> Open(const char* name, Access access) {
    return Call<Handle>({.ax = dos::DosAx(DOS_OPEN_FILE, static_cast<std::uint8_t>(access)),
                         .dx = NameOffset(name)},
                        Ax);
}

Result<Handle> Create(const char* name) {
    return Call<Handle>({.ax = dos::DosAx(DOS_CREATE_FILE), .cx = 0, .dx = NameOffset(name)}, Ax);
}

Result<std::uint16_t> Read(Handle handle, std::span<char> bytes) {
    return Call<std::uint16_t>({.ax = dos::DosAx(DOS_READ_FILE),
                                .bx = handle,
                                .cx = static_cast<std::uint16_t>(bytes.size()),
                                .dx = dos::OwnOffset(bytes.data())},
                               Ax);
}

Result<std::uint16_t> Write(Handle handle, std::span<const char> bytes) {
    return Call<std::uint16_t>({.ax = dos::DosAx(DOS_WRITE_FILE),
                                .bx = handle,
                                .cx = static_cast<std::uint16_t>(bytes.size()),
                                .dx = dos::OwnOffset(bytes.data())},
                               Ax);
}

Result<std::uint32_t> SeekTo(Handle handle, std::uint32_t position) {
    return Call<std::uint32_t>({.ax = dos::DosAx(DOS_SEEK_FILE, DOS_SEEK_FROM_START),
                                .bx = handle,
                                .cx = static_cast<std::uint16_t>(position >> 16),
                                .dx = static_cast<std::uint16_t>(position)},
                               DxAx);
}

Result<std::uint32_t> SeekToEnd(Handle handle) {
    return Call<std::uint32_t>({.ax = dos::DosAx(DOS_SEEK_FILE, DOS_SEEK_FROM_END), .bx = handle},
                               DxAx);
}

Error Commit(Handle handle) {
    if (DosVersion() >= kCommitVersion)
        return Call({.ax = dos::DosAx(DOS_COMMIT_FILE), .bx = handle});
    // Before, closing a duplicate of the handle writes the file out and
    // leaves the handle open.
    const Result<Handle> duplicate =
        Call<Handle>({.ax = dos::DosAx(DOS_DUPLICATE_HANDLE), .bx = handle}, Ax);
    if (duplicate.error != kNoError) return duplicate.error;
    return Close(duplicate.value);
}

Error Close(Handle handle) {
    return Call({.ax = dos::DosAx(DOS_CLOSE_FILE), .bx = handle});
}

// Called where the record file is replaced: each copy of the call's set-up
// took more than the call.
[[gnu::noinline]] Error Rename(const char* from, const char* to) {
    return CallWithIndexRegister(dos::DosAx(DOS_RENAME_FILE), NameOffset(from), NameOffset(to));
}

Error Delete(const char* name) {
    return Call({.ax = dos::DosAx(DOS_DELETE_FILE), .dx = NameOffset(name)});
}

Error FlushBuffers() {
    // Disk caches such as SMARTDRV write out at this call too. It returns
    // nothing of its own, not even the carry flag.
    dos::TakeCriticalError();
    dos::DosAnswer({.ax = dos::DosAx(DOS_FLUSH_BUFFERS)});
    return OutcomeOf(0, 0);
}

Result<std::uint32_t> FreeBytes() {
    // DL 0: the current drive, which DOS knows (another answers AX FFFFh).
    return Call<std::uint32_t>({.ax = dos::DosAx(DOS_GET_FREE_SPACE), .dx = 0}, FreeClusterBytes);
}

std::uint8_t CurrentDrive() {
    return static_cast<std::uint8_t>(dos::DosAnswer({.ax = dos::DosAx(DOS_GET_DRIVE)}).ax);
}

void SelectDrive(std::uint8_t drive) {
    dos::DosAnswer({.ax = dos::DosAx(DOS_SELECT_DRIVE), .dx = drive});
}

Error CurrentFolder(std::span<char, kFolderBytes> into) {
    // DL 0: the current drive.
    return CallWithIndexRegister(dos::DosAx(DOS_GET_FOLDER), 0, dos::OwnOffset(into.data()));
}

Error ChangeFolder(const char* path) {
    return Call({.ax = dos::DosAx(DOS_CHANGE_FOLDER), .dx = NameOffset(path)});
}

}  // namespace platform::files
