// Appends the INT 23h and 24h vectors in force, as the record
// "ssss:oooo ssss:oooo" and a line end, to VECTORS.TXT: run before the
// launcher, as its game and after it, it shows what each of them found.
#include <array>
#include <cstdint>

#include "platform/dos/real_mode.h"
#include "saving/record_file.h"

namespace {

constexpr std::uint16_t kRecordLength = 21;
using Line = std::array<char, kRecordLength>;

void PutHex(char* out, std::uint16_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    for (int i = 3; i >= 0; --i) {
        out[i] = kDigits[value & 0xF];
        value >>= 4;
    }
}

void PutVector(char* out, std::uint8_t vector) {
    const auto at = static_cast<std::uint16_t>(vector * 4);
    PutHex(out, platform::dos::FarReadWord(0, at + 2));
    out[4] = ':';
    PutHex(out + 5, platform::dos::FarReadWord(0, at));
}

}  // namespace

int main() {
    Line line;
    PutVector(&line[0], 0x23);
    line[9] = ' ';
    PutVector(&line[10], 0x24);
    line[19] = '\r';
    line[20] = '\n';
    saving::OpenRecordFile("VECTORS.TXT", kRecordLength);
    const auto records = static_cast<std::uint16_t>(saving::RecordFileLength() / kRecordLength);
    saving::WriteRecord(records + 1, line);
    saving::CloseRecordFile();
    return 0;
}
