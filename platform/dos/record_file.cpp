// The one file of fixed-length records, through DOS handles.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "platform/fatal_error.h"

namespace platform {
namespace {

constexpr std::uint16_t kNoFile = 0xFFFF;

enum class SeekFrom : std::uint16_t { Start = 0x4200, End = 0x4202 };

struct RecordFile {
    std::uint16_t handle = kNoFile;
    std::uint16_t recordLength = 0;
};

RecordFile file;

Failure FileFailure(std::uint16_t error, Failure otherwise) {
    switch (error) {
        case 2: return Failure::FileNotFound;
        case 3: return Failure::PathNotFound;
        case 4: return Failure::TooManyOpenFiles;
        case 5: return Failure::AccessDenied;
        default: return otherwise;
    }
}

// A file service that must succeed; otherwise names the failure of an
// error without a name of its own.
Registers FileService(Registers regs, Failure otherwise) {
    if (dos::CallDos(regs) & dos::kCarryFlag) {
        EndWithFailure(FileFailure(regs.ax, otherwise));
    }
    return regs;
}

std::uint32_t Seek(SeekFrom from, std::uint32_t position, Failure otherwise) {
    const Registers regs = FileService({.ax = static_cast<std::uint16_t>(from),
                                        .bx = file.handle,
                                        .cx = static_cast<std::uint16_t>(position >> 16),
                                        .dx = static_cast<std::uint16_t>(position)},
                                       otherwise);
    return std::uint32_t{regs.dx} << 16 | regs.ax;
}

std::uint32_t RecordStart(std::uint16_t number) {
    return std::uint32_t{static_cast<std::uint16_t>(number - 1)} * file.recordLength;
}

}  // namespace

void OpenRecordFile(std::string_view name, std::uint16_t recordLength) {
    std::array<char, 128> path{};
    std::copy_n(name.begin(), std::min(name.size(), path.size() - 1), path.begin());
    const std::uint16_t pathOffset = dos::OwnOffset(path.data());

    Registers regs{.ax = 0x3D02, .dx = pathOffset};
    if (dos::CallDos(regs) & dos::kCarryFlag) {
        switch (regs.ax) {
            case 2:
                regs = FileService({.ax = 0x3C00, .cx = 0, .dx = pathOffset}, Failure::WriteFault);
                break;
            case 5: regs = FileService({.ax = 0x3D00, .dx = pathOffset}, Failure::ReadFault); break;
            default: EndWithFailure(FileFailure(regs.ax, Failure::ReadFault));
        }
    }
    file = {regs.ax, recordLength};
}

std::uint32_t RecordFileLength() {
    return Seek(SeekFrom::End, 0, Failure::ReadFault);
}

void ReadRecord(std::uint16_t number, std::span<char> record) {
    Seek(SeekFrom::Start, RecordStart(number), Failure::ReadFault);
    const Registers regs = FileService({.ax = 0x3F00,
                                        .bx = file.handle,
                                        .cx = static_cast<std::uint16_t>(record.size()),
                                        .dx = dos::OwnOffset(record.data())},
                                       Failure::ReadFault);
    if (regs.ax != record.size()) {
        EndWithFailure(Failure::ReadFault);
    }
}

void WriteRecord(std::uint16_t number, std::span<const char> record) {
    const std::uint32_t start = RecordStart(number);
    Seek(SeekFrom::Start, start, Failure::WriteFault);
    const Registers regs = FileService({.ax = 0x4000,
                                        .bx = file.handle,
                                        .cx = static_cast<std::uint16_t>(record.size()),
                                        .dx = dos::OwnOffset(record.data())},
                                       Failure::WriteFault);
    // A full disk shows only as a short count, or later as a write that
    // reports success while nothing lands: the length tells.
    if (regs.ax != record.size() ||
        Seek(SeekFrom::End, 0, Failure::WriteFault) < start + record.size()) {
        EndWithFailure(Failure::DiskFull);
    }
}

void CloseRecordFile() {
    if (file.handle == kNoFile) {
        return;
    }
    // Closing is also the last step of a failure's end: it reports nothing.
    Registers regs{.ax = 0x3E00, .bx = file.handle};
    file.handle = kNoFile;
    dos::CallDos(regs);
}

}  // namespace platform
