// The simulated PC as a whole: switching it on and snapshots.
#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "platform/sim/machine_internals.h"

namespace sim {

namespace {

constexpr std::uint32_t kMemoryBytes = 0x110000;  // what segment:offset can reach
constexpr std::uint32_t kSwitchOnTime = 10 * 360'000;
constexpr std::uint32_t kScribbleSeed = 0x2545F491;
constexpr std::string_view kStartupLine = "C:\\>TESSMORA";

}  // namespace

Pc& Machine() {
    static Pc pc;
    return pc;
}

void Pc::Reset() {
    // The megabyte of memory is kept and cleared rather than given back and
    // allocated again: fuzzers reset the machine thousands of times a second.
    std::vector<std::uint8_t> kept = std::move(memory);
    *this = Pc();
    memory = std::move(kept);
    adapter = DisplayAdapter::Vga(true, false);
    memory.assign(kMemoryBytes, 0);
    internal::SetUpVectors(*this);
    clock = kSwitchOnTime;
    realTimeClock->clock = kSwitchOnTime;
    model_.scribbleState = kScribbleSeed;
    // The command line that started the launcher, with the cursor below it.
    cursorRow = 1;
    internal::WriteText(*this, kStartupLine, currentColour);
    internal::EndLine(*this);
}

void Pc::SwitchOnAgain() {
    std::map<std::string, DiskFile> kept = std::move(disk);
    auto keptElsewhere = std::move(elsewhere);
    Reset();
    disk = std::move(kept);
    elsewhere = std::move(keptElsewhere);
}

const Snapshot* Pc::FindSnapshot(std::string_view event, int occurrence) const {
    for (const Snapshot& snapshot : snapshots) {
        if (snapshot.event == event && --occurrence == 0) return &snapshot;
    }
    return nullptr;
}

bool Pc::KeysToCome() const {
    return !model_.pendingKeys.empty();
}

bool Pc::KeysWaiting() const {
    return !model_.keyBuffer.empty();
}

int Pc::KeysLost() const {
    return model_.keysLost;
}

bool Pc::BreaksToCome() const {
    return !model_.pendingBreaks.empty();
}

const std::vector<std::string>& Pc::Calls() const {
    return model_.calls;
}

std::vector<std::string> Pc::CallsAfterLast(std::string_view call) const {
    const auto last = std::find(model_.calls.rbegin(), model_.calls.rend(), call);
    return {last.base(), model_.calls.end()};
}

int RunToEnd(const std::function<void()>& entry) {
    try {
        entry();
    } catch (const ProgramEnded& ended) {
        return ended.exitCode;
    }
    throw std::logic_error("the program returned without EndProgram");
}

namespace internal {

void TakeSnapshot(Pc& pc, std::string_view event) {
    pc.snapshots.push_back(Snapshot{std::string(event), pc.clock, pc.screen});
}

void LogCall(Pc& pc, std::string line) {
    Model(pc).calls.push_back(std::move(line));
}

std::uint8_t& ByteAt(Pc& pc, std::uint32_t linear) {
    if (linear >= pc.memory.size()) throw std::logic_error("address outside the memory");
    return pc.memory[linear];
}

std::string DosName(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace internal
}  // namespace sim
