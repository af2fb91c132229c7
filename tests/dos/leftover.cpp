// Stands in for a game that ends normally, with the score 4711, but
// leaves one piece of the machine's state as it used it: the LEFTOVER
// setting names which (see kLeftovers). With LEFTOVER=report it is no game
// but writes that state down instead, a line appended to LEFTOVER.TXT:
// run before the launcher and after it, it shows what the launcher put
// back.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/dos/own_environment.h"
#include "platform/dos/pc_ports.h"
#include "platform/dos/real_mode.h"
#include "platform/pc.h"
#include "saving/record_file.h"
#include "tests/dos/stand_in_score.h"

namespace {

using platform::Registers;
using platform::dos::FarReadWord;
using platform::dos::InPortByte;
using platform::dos::kMasterMaskPort;
using platform::dos::kSlaveMaskPort;
using platform::dos::kSpeakerBits;
using platform::dos::kSystemControlPort;
using platform::dos::kTimerChannel0Port;
using platform::dos::kTimerChannel2Port;
using platform::dos::kTimerControlPort;
using platform::dos::OutPortByte;

constexpr std::uint32_t kScore = 4711;
constexpr std::uint32_t kTimerClock = 1'193'182;
constexpr std::uint16_t kBiosTicks = 0x6C;
constexpr std::uint16_t kVideoFlags = 0x89;
// How long a game with a fast timer plays, in seconds of real time.
constexpr std::uint16_t kFastPlaySeconds = 5;

void Mask(std::uint16_t port, std::uint8_t bits) {
    OutPortByte(port, InPortByte(port) | bits);
}

void SetTimerRate(std::uint16_t hertz) {
    const auto count = static_cast<std::uint16_t>(kTimerClock / hertz);
    OutPortByte(kTimerControlPort, 0x36);
    OutPortByte(kTimerChannel0Port, static_cast<std::uint8_t>(count));
    OutPortByte(kTimerChannel0Port, static_cast<std::uint8_t>(count >> 8));
}

std::uint16_t BiosTicks() {
    return FarReadWord(0x40, kBiosTicks);
}

// The timer's interrupt runs at the rate, and the BIOS counts each as a
// tick of 55 ms: the DOS clock races.
void PlayWithFastTimer(std::uint16_t hertz) {
    SetTimerRate(hertz);
    const std::uint16_t start = BiosTicks();
    while (static_cast<std::uint16_t>(BiosTicks() - start) < hertz * kFastPlaySeconds) {
    }
}

void CallVideo(std::uint16_t ax, std::uint16_t bx = 0, std::uint16_t cx = 0, std::uint16_t dx = 0) {
    platform::CallVideoBios({.ax = ax, .bx = bx, .cx = cx, .dx = dx});
}

void PaletteLoadingOff() {
    CallVideo(0x1201, 0x31);
}

void BlackDac() {
    PaletteLoadingOff();
    OutPortByte(0x3C8, 0);
    for (int component = 0; component < 256 * 3; ++component) OutPortByte(0x3C9, 0);
}

void BlackAttributes() {
    PaletteLoadingOff();
    // Sixteen palette registers and the border, all 0; ES is ours.
    static const std::uint8_t kAllZero[17] = {};
    CallVideo(0x1002, 0, 0, platform::dos::OwnOffset(kAllZero));
}

void SpeakerOn() {
    const auto count = static_cast<std::uint16_t>(kTimerClock / 1000);
    OutPortByte(kTimerControlPort, 0xB6);
    OutPortByte(kTimerChannel2Port, static_cast<std::uint8_t>(count));
    OutPortByte(kTimerChannel2Port, static_cast<std::uint8_t>(count >> 8));
    OutPortByte(kSystemControlPort, InPortByte(kSystemControlPort) | kSpeakerBits);
}

void DosCall(std::uint16_t ax, std::uint16_t bx) {
    Registers regs{.ax = ax, .bx = bx};
    platform::dos::CallDos(regs);
}

void UpperMemoryOnly() {
    DosCall(0x5803, 1);
    DosCall(0x5801, 0x40);
}

void KeysLeft() {
    for (int key = 0; key < 15; ++key) {
        Registers stuff{.ax = 0x0500, .cx = 0x316E};  // "n"
        platform::dos::CallInterrupt<0x16>(stuff);
    }
}

void PointerHiddenAndSlow() {
    for (int hide = 0; hide < 10; ++hide) platform::CallMouseDriver({.ax = 0x02});
    platform::CallMouseDriver({.ax = 0x1A, .bx = 5, .cx = 5, .dx = 5});
}

struct Leftover {
    std::string_view name;
    void (*leave)();
};

constexpr Leftover kLeftovers[] = {
    {"timer1000", [] { PlayWithFastTimer(1000); }},
    {"timer4000", [] { PlayWithFastTimer(4000); }},
    {"keyboard", [] { Mask(kMasterMaskPort, 0x02); }},
    {"timer", [] { Mask(kMasterMaskPort, 0x01); }},
    {"cascade",
     [] {
         Mask(kMasterMaskPort, 0x04);
         Mask(kSlaveMaskPort, 0x10);
     }},
    {"dac", BlackDac},
    {"attributes", BlackAttributes},
    {"grey", [] { CallVideo(0x1200, 0x33); }},
    {"speaker", SpeakerOn},
    {"upper", UpperMemoryOnly},
    {"keys", KeysLeft},
    {"pointer", PointerHiddenAndSlow},
};

// The report's line: name=value fields in hex.
class Line {
public:
    void Field(std::string_view name, std::uint16_t value) {
        for (char c : name) Put(c);
        Put('=');
        constexpr char kDigits[] = "0123456789ABCDEF";
        for (int shift = 12; shift >= 0; shift -= 4) Put(kDigits[value >> shift & 0xF]);
        Put(' ');
    }
    std::string_view Ended() {
        Put('\r');
        Put('\n');
        return {bytes_.data(), length_};
    }

private:
    void Put(char c) { bytes_[length_++] = c; }
    std::array<char, 160> bytes_{};
    std::uint16_t length_ = 0;
};

// The largest count timer channel 0 shows over two ticks of its own:
// nearly its reload value. Bounded, for a timer whose ticks are masked.
std::uint16_t TimerCount() {
    std::uint16_t largest = 0;
    const std::uint16_t start = BiosTicks();
    for (std::uint32_t look = 0;
         look < 200'000 && static_cast<std::uint16_t>(BiosTicks() - start) < 2; ++look) {
        OutPortByte(kTimerControlPort, 0x00);
        const std::uint8_t low = InPortByte(kTimerChannel0Port);
        const auto count = static_cast<std::uint16_t>(InPortByte(kTimerChannel0Port) << 8 | low);
        if (count > largest) largest = count;
    }
    return largest;
}

std::uint16_t DosAnswer(std::uint16_t ax) {
    Registers regs{.ax = ax};
    return platform::dos::CallDos(regs) & platform::dos::kCarryFlag ? 0xFFFF : regs.ax;
}

void Report() {
    Line line;
    line.Field("masks", static_cast<std::uint16_t>(InPortByte(kSlaveMaskPort) << 8 |
                                                   InPortByte(kMasterMaskPort)));
    line.Field("timer", TimerCount() >= 0x8000 ? 0 : 1);
    line.Field("speaker", InPortByte(kSystemControlPort) & kSpeakerBits);
    line.Field("video", platform::BiosDataByte(kVideoFlags) & 0x0A);
    // The colour the prompt is written in: light grey, palette register 7
    // and its colour register.
    line.Field("palette7", platform::CallVideoBios({.ax = 0x1007, .bx = 0x07}).bx >> 8);
    OutPortByte(0x3C7, 0x07);
    const std::uint8_t red = InPortByte(0x3C9);
    const std::uint8_t green = InPortByte(0x3C9);
    line.Field("dac7", static_cast<std::uint16_t>(red << 8 | green));
    line.Field("dac7b", InPortByte(0x3C9));
    line.Field("strategy", DosAnswer(0x5800));
    line.Field("link", DosAnswer(0x5802) & 0xFF);
    const Registers sensitivity = platform::CallMouseDriver({.ax = 0x1B});
    line.Field("sensitivity", sensitivity.bx);
    const std::string_view text = line.Ended();
    saving::OpenRecordFile("LEFTOVER.TXT", static_cast<std::uint16_t>(text.size()));
    saving::WriteRecord(static_cast<std::uint16_t>(saving::RecordFileLength() / text.size() + 1),
                        text);
    saving::CloseRecordFile();
}

}  // namespace

int main() {
    const platform::dos::EnvironmentValue setting = platform::dos::OwnEnvironmentValue("LEFTOVER=");
    const std::string_view what = setting.data();
    if (what == "report") {
        Report();
        return 0;
    }
    for (const Leftover& leftover : kLeftovers) {
        if (leftover.name == what) leftover.leave();
    }
    const stand_in::GameMemory memory = stand_in::OwnMemory();
    stand_in::LeaveScore(memory, stand_in::ScorePlace(memory), kScore);
    return 0;
}
