// Conventional memory: where the part the launcher keeps while a child runs
// ends, and byte access to any of it.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_services.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::uint32_t kConventionalTop = 655'360;

std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
    return segment * 16u + offset;
}

// The first read after each game takes the "peek" snapshot; a test's peek
// range holds every read to it.
void StartReading(Pc& pc, std::uint32_t first, std::uint32_t count, std::string_view reader) {
    if (sim::internal::Model(pc).peekPending) {
        sim::internal::Model(pc).peekPending = false;
        internal::TakeSnapshot(pc, "peek");
    }
    if (count != 0 && pc.peekRange &&
        (first < pc.peekRange->first || first + count - 1 > pc.peekRange->last)) {
        throw std::logic_error(std::string(reader) + " outside the range the test allows");
    }
}

// The first byte of a range of count bytes that a reader scans, once the
// range is known not to wrap its segment and the read is allowed.
std::vector<std::uint8_t>::const_iterator ScannedRange(Pc& pc, std::uint16_t segment,
                                                       std::uint16_t offset, std::uint16_t count,
                                                       std::string_view reader) {
    if (offset + count > 0x10000u)
        throw std::logic_error(std::string(reader) + ": the offset range wraps");
    const std::uint32_t first = Linear(segment, offset);
    StartReading(pc, first, count, reader);
    return pc.memory.cbegin() + first;
}

std::uint32_t HeldEnd(const Pc& pc) {
    return sim::internal::Model(pc).childRunning ? sim::internal::Model(pc).launcherBlockEnd
                                                 : internal::MemoryTop(pc);
}

}  // namespace

namespace internal {

std::uint32_t MemoryTop(const Pc& pc) {
    const std::uint32_t belowInterpreter = kConventionalTop - pc.interpreterAtTop;
    return std::min(belowInterpreter, pc.residentProgramAt.value_or(belowInterpreter));
}

}  // namespace internal
}  // namespace sim

namespace platform {

std::uint32_t KeptMemoryEnd() {
    return sim::Machine().OccupiedEnd();
}

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
    sim::Pc& pc = sim::Machine();
    const std::uint32_t linear = sim::Linear(segment, offset);
    sim::StartReading(pc, linear, 1, "PeekByte");
    return sim::internal::ByteAt(pc, linear);
}

std::uint16_t FindInMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                           std::string_view bytes) {
    const auto begin = sim::ScannedRange(sim::Machine(), segment, offset, count, "FindInMemory");
    return static_cast<std::uint16_t>(
        std::search(begin, begin + count, bytes.begin(), bytes.end()) - begin);
}

std::uint16_t CountBytes(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                         std::uint8_t value) {
    const auto begin = sim::ScannedRange(sim::Machine(), segment, offset, count, "CountBytes");
    return static_cast<std::uint16_t>(std::count(begin, begin + count, value));
}

void FillMemory(std::uint16_t segment, std::uint16_t offset, std::uint16_t count,
                std::uint8_t value) {
    sim::Pc& pc = sim::Machine();
    if (count == 0) return;
    if (offset + count > 0x10000u) throw std::logic_error("FillMemory: the offset range wraps");
    const std::uint32_t first = sim::Linear(segment, offset);
    if (first < pc.launcherSegment * 16u) {
        throw std::logic_error("FillMemory below the launcher's own memory");
    }
    const std::uint32_t end = std::min(first + count, sim::HeldEnd(pc));
    if (first < end) std::fill(pc.memory.begin() + first, pc.memory.begin() + end, value);
}

}  // namespace platform
