// The one record file, kept as a real file in the simulated PC's folder,
// with the faults of a disk that tests cannot provoke for real.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/dos_services.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

using platform::Failure;

Pc::OpenFile& OpenedFile(Pc& pc) {
    if (!pc.recordFile) throw std::logic_error("no record file is open");
    return *pc.recordFile;
}

std::uint32_t RecordOffset(const Pc::OpenFile& file, std::uint16_t number, std::size_t size) {
    if (number == 0) throw std::logic_error("records count from 1");
    if (size != file.recordLength) throw std::logic_error("a record of the wrong length");
    return (number - 1u) * file.recordLength;
}

std::uint32_t FileLength(const Pc::OpenFile& file) {
    return static_cast<std::uint32_t>(std::filesystem::file_size(file.path));
}

void WriteAt(const std::filesystem::path& path, std::uint32_t offset, std::string_view bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void Pc::WriteRecordFile(std::string_view bytes) {
    std::ofstream file(RecordFilePath(), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) throw std::runtime_error("cannot write " + RecordFilePath().string());
}

std::string Pc::ReadRecordFile() const {
    std::ifstream file(RecordFilePath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool Pc::RecordFileOpen() const {
    return recordFile.has_value();
}

}  // namespace sim

namespace platform {

void OpenRecordFile(std::string_view name, std::uint16_t recordLength) {
    sim::Pc& pc = sim::Machine();
    if (pc.recordFile) throw std::logic_error("a record file is open already");
    std::filesystem::path path = pc.folder / sim::internal::DosName(name);
    if (!std::filesystem::exists(path)) {
        if (pc.faults.cannotCreate) sim::internal::Fail(pc, Failure::PathNotFound);
        std::ofstream created(path, std::ios::binary);
        if (!created) throw std::runtime_error("cannot create " + path.string());
    }
    pc.recordFile = sim::Pc::OpenFile{path, recordLength, pc.faults.readOnly};
}

std::uint32_t RecordFileLength() {
    return sim::FileLength(sim::OpenedFile(sim::Machine()));
}

void ReadRecord(std::uint16_t number, std::span<char> record) {
    sim::Pc& pc = sim::Machine();
    const sim::Pc::OpenFile& file = sim::OpenedFile(pc);
    std::uint32_t offset = sim::RecordOffset(file, number, record.size());
    if (offset + record.size() > sim::FileLength(file)) sim::internal::Fail(pc, Failure::ReadFault);
    std::ifstream in(file.path, std::ios::binary);
    in.seekg(offset);
    in.read(record.data(), static_cast<std::streamsize>(record.size()));
}

void WriteRecord(std::uint16_t number, std::span<const char> record) {
    sim::Pc& pc = sim::Machine();
    const sim::Pc::OpenFile& file = sim::OpenedFile(pc);
    std::uint32_t offset = sim::RecordOffset(file, number, record.size());
    if (file.readOnly) sim::internal::Fail(pc, Failure::AccessDenied);

    // Writing past the end lengthens the file with zeros up to the record.
    std::uint32_t length = sim::FileLength(file);
    std::uint32_t start = std::min(offset, length);
    std::string bytes(offset - start, '\0');
    bytes.append(record.begin(), record.end());

    std::uint32_t end = offset + static_cast<std::uint32_t>(record.size());
    std::uint32_t growth = end > length ? end - length : 0;
    std::optional<std::uint32_t>& free = pc.faults.diskFreeBytes;
    bool diskFull = free && growth > *free;
    if (diskFull) bytes.resize(bytes.size() - (growth - *free));
    if (free) *free -= std::min(growth, *free);
    sim::WriteAt(file.path, start, bytes);
    if (diskFull) sim::internal::Fail(pc, Failure::DiskFull);
}

void CloseRecordFile() {
    sim::Pc& pc = sim::Machine();
    sim::OpenedFile(pc);
    pc.recordFile.reset();
}

}  // namespace platform
