// PROBE.COM watches another program from outside, so that a benchmark can
// measure it without changing it.
//
//   PROBE low high   stays resident (in upper memory when there is some;
//                    the block is its own owner then): samples every stack pointer from low
//                    to high (hexadecimal offsets) that the interrupts of
//                    probe_hooks.S see, and logs each program end and the
//                    first file write after it. The timer counts once per
//                    tick from then on, so a time is read to a 65,536th of
//                    a tick.
//   PROBE            writes what the resident copy gathered, as it lies in
//                    its memory, and then the segment it lies in, to
//                    PROBE.DAT; ends with 1 when no copy is resident.
#include <cstdint>
#include <span>

#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "saving/record_file.h"

extern "C" {
extern char probe_data[];
extern char probe_data_end[];
extern std::uint32_t probe_old_08, probe_old_10, probe_old_16, probe_old_21, probe_old_33;
void probe_hook_08();
void probe_hook_10();
void probe_hook_16();
void probe_hook_21();
void probe_hook_33();
}

namespace {

namespace dos = platform::dos;

constexpr std::uint16_t kCommandTail = 0x80;
constexpr std::uint16_t kStackLowOffset = 4;
constexpr std::uint16_t kStackHighOffset = 6;
constexpr char kSignature[] = "PRB2";

struct Hook {
    std::uint8_t vector;
    std::uint32_t* old;
    void (*handler)();
};

std::uint32_t VectorAt(std::uint8_t vector) {
    const auto at = static_cast<std::uint16_t>(vector * 4);
    return std::uint32_t{dos::FarReadWord(0, at + 2)} << 16 | dos::FarReadWord(0, at);
}

// Both words at once: the timer may strike between two writes.
void SetVector(std::uint8_t vector, std::uint16_t segment, void (*handler)()) {
    const auto at = static_cast<std::uint16_t>(vector * 4);
    const std::uint16_t offset = dos::OwnOffset(reinterpret_cast<const void*>(handler));
    asm volatile(
        "pushw %%es\n\t"
        "xorw %%ax, %%ax\n\t"
        "movw %%ax, %%es\n\t"
        "cli\n\t"
        "movw %[offset], %%es:(%[at])\n\t"
        "movw %[segment], %%es:2(%[at])\n\t"
        "sti\n\t"
        "popw %%es"
        :
        : [at] "b"(at), [offset] "r"(offset), [segment] "r"(segment)
        : "ax", "memory");
}

std::uint16_t CallDosForAx(platform::Registers regs) {
    dos::CallDos(regs);
    return regs.ax;
}

// A block of upper memory that outlives the program: DOS frees at the end
// only the blocks the program owns, so the block is made its own owner.
// 0 when there is none.
std::uint16_t AllocateUpperBlock(std::uint16_t paragraphs) {
    const std::uint16_t strategy = CallDosForAx({.ax = 0x5800});
    const std::uint16_t linked = CallDosForAx({.ax = 0x5802}) & 0xFF;
    CallDosForAx({.ax = 0x5803, .bx = 1});
    CallDosForAx({.ax = 0x5801, .bx = 0x40});  // first fit, upper memory only
    platform::Registers regs{.ax = 0x4800, .bx = paragraphs};
    const bool refused = dos::CallDos(regs) & dos::kCarryFlag;
    CallDosForAx({.ax = 0x5801, .bx = strategy});
    CallDosForAx({.ax = 0x5803, .bx = linked});
    if (refused) return 0;
    const std::uint16_t block = regs.ax;
    constexpr std::uint16_t kMcbOwner = 1;
    dos::FarWriteByte(block - 1, kMcbOwner, static_cast<std::uint8_t>(block));
    dos::FarWriteByte(block - 1, kMcbOwner + 1, static_cast<std::uint8_t>(block >> 8));
    return block;
}

// Hexadecimal words of the command tail, in order; returns how many.
int ReadWords(std::span<std::uint16_t> words) {
    const std::uint16_t segment = dos::OwnSegment();
    const std::uint8_t length = dos::FarReadByte(segment, kCommandTail);
    int count = 0;
    bool inWord = false;
    for (std::uint16_t i = 0; i < length; ++i) {
        const char c = static_cast<char>(dos::FarReadByte(segment, kCommandTail + 1 + i));
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (digit < 0) {
            inWord = false;
            continue;
        }
        if (!inWord) {
            if (count == static_cast<int>(words.size())) return count;
            words[count++] = 0;
            inWord = true;
        }
        words[count - 1] = static_cast<std::uint16_t>(words[count - 1] << 4 | digit);
    }
    return count;
}

void WriteWord(std::uint16_t offset, std::uint16_t value) {
    dos::FarWriteByte(dos::OwnSegment(), offset, static_cast<std::uint8_t>(value));
    dos::FarWriteByte(dos::OwnSegment(), offset + 1, static_cast<std::uint8_t>(value >> 8));
}

// In upper memory when there is some, so that the conventional memory of
// the programs watched stays as it would be without the probe; otherwise
// resident where it was loaded. The copy keeps every offset, so the hooks
// run there unchanged.
[[noreturn]] void StayResident(std::uint16_t stackLow, std::uint16_t stackHigh) {
    const std::uint16_t data = dos::OwnOffset(probe_data);
    WriteWord(data + kStackLowOffset, stackLow);
    WriteWord(data + kStackHighOffset, stackHigh);
    const Hook hooks[] = {
        {0x08, &probe_old_08, probe_hook_08}, {0x10, &probe_old_10, probe_hook_10},
        {0x16, &probe_old_16, probe_hook_16}, {0x21, &probe_old_21, probe_hook_21},
        {0x33, &probe_old_33, probe_hook_33},
    };
    for (const Hook& hook : hooks) *hook.old = VectorAt(hook.vector);

    const std::uint16_t own = dos::OwnSegment();
    const auto residentBytes = static_cast<std::uint16_t>(dos::OwnOffset(probe_data_end));
    const std::uint16_t upper =
        AllocateUpperBlock(static_cast<std::uint16_t>((residentBytes + 15u) / 16));
    const std::uint16_t home = upper != 0 ? upper : own;
    for (std::uint16_t i = 0; upper != 0 && i < residentBytes; ++i) {
        dos::FarWriteByte(upper, i, dos::FarReadByte(own, i));
    }
    for (const Hook& hook : hooks) SetVector(hook.vector, home, hook.handler);
    // Channel 0 as a rate generator with the BIOS's divisor of 65,536:
    // the same tick, but one count down per tick instead of two.
    asm volatile(
        "movb $0x34, %%al\n\t"
        "outb %%al, $0x43\n\t"
        "xorb %%al, %%al\n\t"
        "outb %%al, $0x40\n\t"
        "outb %%al, $0x40"
        :
        :
        : "ax");
    platform::Registers regs{.ax = 0x4C00};
    if (upper == 0) regs = {.ax = 0x3100, .dx = dos::OccupiedParagraphs()};
    dos::CallDos(regs);
    __builtin_unreachable();
}

int Report() {
    const std::uint16_t segment = static_cast<std::uint16_t>(VectorAt(0x21) >> 16);
    const std::uint16_t data = dos::OwnOffset(probe_data);
    for (std::uint16_t i = 0; i < 4; ++i) {
        if (dos::FarReadByte(segment, data + i) != static_cast<std::uint8_t>(kSignature[i])) {
            return 1;
        }
    }
    static char copy[512];
    const auto length = static_cast<std::uint16_t>(probe_data_end - probe_data);
    if (length + 2u > sizeof copy) return 1;
    for (std::uint16_t i = 0; i < length; ++i) {
        copy[i] = static_cast<char>(dos::FarReadByte(segment, data + i));
    }
    copy[length] = static_cast<char>(segment);
    copy[length + 1] = static_cast<char>(segment >> 8);
    const auto recordLength = static_cast<std::uint16_t>(length + 2);
    saving::OpenRecordFile("PROBE.DAT", recordLength);
    saving::WriteRecord(1, {copy, recordLength});
    saving::CloseRecordFile();
    return 0;
}

}  // namespace

int main() {
    std::uint16_t words[2];
    if (ReadWords(words) == 2) StayResident(words[0], words[1]);
    return Report();
}
