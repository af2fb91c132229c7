// Stands in for the game and does to TESSMORA.COM what the TAMPER setting
// asks, as a player or another program might while the game runs:
// "rename" it to TESSMORA.OLD, "change" one of its bytes, "shorten" it by
// its last byte or "lengthen" it by one. Leaves no score.
#include <cstdint>
#include <string_view>

#include "platform/dos/own_environment.h"
#include "platform/dos/real_mode.h"
#include "saving/record_file.h"

namespace {

constexpr char kProgramFile[] = "TESSMORA.COM";
constexpr char kRenamedFile[] = "TESSMORA.OLD";

void Rename() {
    // DS:DX the old name, ES:DI the new one: both in our segment.
    std::uint16_t ax = 0x5600;
    asm volatile("int $0x21"
                 : "+a"(ax)
                 : "d"(platform::dos::OwnOffset(kProgramFile)),
                   "D"(platform::dos::OwnOffset(kRenamedFile))
                 : "cc", "memory");
}

void Shorten() {
    using platform::Registers;
    Registers open{.ax = 0x3D02, .dx = platform::dos::OwnOffset(kProgramFile)};
    platform::dos::CallDos(open);
    const std::uint16_t handle = open.ax;
    Registers end{.ax = 0x4202, .bx = handle};
    platform::dos::CallDos(end);
    Registers last{
        .ax = 0x4200, .bx = handle, .cx = end.dx, .dx = static_cast<std::uint16_t>(end.ax - 1)};
    if (end.ax == 0) --last.cx;
    platform::dos::CallDos(last);
    // Writing nothing cuts the file at the file pointer.
    Registers cut{.ax = 0x4000, .bx = handle, .cx = 0};
    platform::dos::CallDos(cut);
    Registers close{.ax = 0x3E00, .bx = handle};
    platform::dos::CallDos(close);
}

// Through the record file service, one byte a record.
void ChangeOrLengthen(bool lengthen) {
    saving::OpenRecordFile(kProgramFile, 1);
    const auto length = static_cast<std::uint16_t>(saving::RecordFileLength());
    char byte = 'x';
    const std::uint16_t number = lengthen ? static_cast<std::uint16_t>(length + 1) : length / 2;
    if (!lengthen) {
        saving::ReadRecord(number, {&byte, 1});
        byte = static_cast<char>(~byte);
    }
    saving::WriteRecord(number, {&byte, 1});
    saving::CloseRecordFile();
}

}  // namespace

int main() {
    const platform::dos::EnvironmentValue order = platform::dos::OwnEnvironmentValue("TAMPER=");
    const std::string_view what = order.data();
    if (what == "rename") Rename();
    if (what == "shorten") Shorten();
    if (what == "change" || what == "lengthen") ChangeOrLengthen(what == "lengthen");
    return 0;
}
