// The interrupt vectors at the bottom of memory, the calls made through
// them, and what the launcher undoes of them after a game.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/pc.h"
#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::uint32_t kVectorBytes = 4;
constexpr std::uint16_t kMouseSetEventHandler = 0x0C;

std::uint16_t WordAt(const Pc& pc, std::uint32_t linear) {
    return static_cast<std::uint16_t>(pc.memory.at(linear) | pc.memory.at(linear + 1) << 8);
}

void PutWord(Pc& pc, std::uint32_t linear, std::uint16_t value) {
    internal::ByteAt(pc, linear) = static_cast<std::uint8_t>(value);
    internal::ByteAt(pc, linear + 1) = static_cast<std::uint8_t>(value >> 8);
}

// While the child runs, its handlers are in its own memory, where they
// belong; afterwards nothing of the launcher's memory or of what is free
// above it is a handler.
void Call(const Pc& pc, std::uint32_t address, const char* what) {
    if (internal::Model(pc).childRunning) return;
    if (address >= pc.launcherSegment * 16u && address < internal::MemoryTop(pc)) {
        char where[16];
        std::snprintf(where, sizeof where, "%05X", address);
        throw std::logic_error(std::string(what) + " runs the bytes at " + where +
                               ", which are no handler");
    }
}

}  // namespace

void Pc::SetVector(std::uint8_t vector, std::uint16_t segment, std::uint16_t offset) {
    PutWord(*this, vector * kVectorBytes, offset);
    PutWord(*this, vector * kVectorBytes + 2, segment);
}

std::uint32_t Pc::VectorAddress(std::uint8_t vector) const {
    return WordAt(*this, vector * kVectorBytes + 2) * 16u + WordAt(*this, vector * kVectorBytes);
}

namespace internal {

void SetUpVectors(Pc& pc) {
    for (int vector = 0; vector < 256; ++vector) {
        pc.SetVector(static_cast<std::uint8_t>(vector), Pc::kBiosSegment,
                     static_cast<std::uint16_t>(0xE000 + vector * kVectorBytes));
    }
    pc.SetVector(kMouseInterrupt, pc.mouse.vectorSegment, kMouseDriverEntry);
}

void CallVector(Pc& pc, std::uint8_t vector) {
    char what[16];
    std::snprintf(what, sizeof what, "INT %02Xh", vector);
    Call(pc, pc.VectorAddress(vector), what);
}

void CallMouseEventHandler(Pc& pc, std::uint16_t events) {
    if ((pc.mouse.eventMask & events) != 0) {
        Call(pc, pc.mouse.eventHandler, "the mouse event handler");
    }
}

VectorsBefore KeepVectors(const Pc& pc) {
    VectorsBefore kept{};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const std::uint32_t at = kVectorsPutBack[i] * kVectorBytes;
        kept[i] = {kVectorsPutBack[i], WordAt(pc, at + 2), WordAt(pc, at)};
    }
    return kept;
}

void UndoWhatTheChildLeft(Pc& pc, const VectorsBefore& before) {
    const std::uint32_t freedFrom = Model(pc).launcherBlockEnd;
    const std::uint32_t freedTo = MemoryTop(pc);
    for (const VectorBefore& vector : before) {
        const std::uint32_t now = pc.VectorAddress(vector.number);
        if (now >= freedFrom && now < freedTo) {
            pc.SetVector(vector.number, vector.segment, vector.offset);
        }
    }
    if (pc.mouse.installed) platform::CallMouseDriver({.ax = kMouseSetEventHandler, .cx = 0});
}

}  // namespace internal
}  // namespace sim
