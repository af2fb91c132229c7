// Calls the launcher's critical-error handler the way DOS does, with the
// error code in DI and the allowed answers in AH, and writes down what it
// answered and recorded, one line a call, to CRITERR.TXT: "AL code".
#include <array>
#include <cstdint>

#include "platform/dos/break_and_critical_error.h"
#include "platform/dos_services.h"
#include "saving/record_file.h"

namespace {

struct Call {
    std::uint8_t allowed;  // AH: bit 3 Fail, bit 4 Retry, bit 5 Ignore
    std::uint8_t code;     // DI's low byte
};

constexpr std::array<Call, 2> kCalls{{{0x38, 0x02}, {0x30, 0x0C}}};
constexpr std::uint16_t kLineLength = 7;  // "a cc" and a line end, padded

char HexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

}  // namespace

int main() {
    platform::TakeOverBreakAndCriticalErrors();
    saving::OpenRecordFile("CRITERR.TXT", kLineLength);
    std::uint16_t number = 1;
    for (const Call& call : kCalls) {
        std::uint16_t ax = static_cast<std::uint16_t>(call.allowed << 8 | 0x00);
        std::uint16_t di = static_cast<std::uint16_t>(0xAB00 | call.code);
        asm volatile("pushl %%ebp\n\tint $0x24\n\tpopl %%ebp" : "+a"(ax), "+D"(di) : : "memory");
        const std::int16_t recorded = platform::dos::TakeCriticalError();
        const std::array<char, kLineLength> line{HexDigit(ax),
                                                 ' ',
                                                 HexDigit(static_cast<unsigned>(recorded) >> 4),
                                                 HexDigit(static_cast<unsigned>(recorded)),
                                                 di == (0xAB00 | call.code) ? ' ' : '!',
                                                 '\r',
                                                 '\n'};
        saving::WriteRecord(number++, line);
    }
    saving::CloseRecordFile();
    platform::EndProgram();
}
