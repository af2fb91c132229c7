// FRUXOLIN for DOS: a round of fruit catching in colour text mode, then the
// score left in memory for the launcher that started the game.
#include <array>
#include <cstdint>

#include "game/dos/pc_access.h"
#include "game/environment_settings.h"
#include "game/fruit_catch.h"
#include "game/fruit_rain.h"
#include "game/hand_over.h"
#include "game/memory_report.h"
#include "game/psp_chain.h"
#include "game/screens.h"
#include "platform/dos/own_environment.h"
#include "platform/dos/program_memory.h"
#include "platform/dos/real_mode.h"
#include "platform/dos_services.h"
#include "saving/record_file.h"

namespace fruxolin::dos {

namespace {

constexpr std::uint16_t kEndBoxTicks = 18 * 10;  // ten seconds to look at the score
constexpr std::uint16_t kEndBoxDeafTicks = 18;   // keys still typed for the round
constexpr std::uint16_t kMostTicksAtOnce = 4;    // after a stall, do not jump ahead

std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) {
    return platform::dos::FarReadWord(segment, offset);
}

// Far bigger than the stack: kept out of it.
TextScreen screen;

void WaitForAKey() {
    while (NextKey() == Key::kNone) {
        platform::IdleUntilInterrupt();
    }
}

// Waits until ticks timer ticks have passed since start, or, once the deaf
// time is over, a key is typed.
void ShowRoundEnd(std::uint16_t ticks, std::uint16_t deafTicks) {
    const std::uint16_t start = TimerTicks();
    while (true) {
        const auto passed = static_cast<std::uint16_t>(TimerTicks() - start);
        if (passed >= ticks) return;
        const Key key = NextKey();
        if (key != Key::kNone && passed >= deafTicks) return;
        platform::IdleUntilInterrupt();
    }
}

std::uint32_t PlayRound() {
    StartTextScreen();
    DrawTitle(screen);
    Show(screen);
    DiscardKeys();
    WaitForAKey();

    FruitCatch round;
    FruitRain rain(TimerTicks());
    std::uint16_t last = TimerTicks();
    bool changed = true;
    while (!round.Over()) {
        for (Key key = NextKey(); key != Key::kNone; key = NextKey()) {
            if (key == Key::kLeft) round.Apply(Command::kLeft);
            if (key == Key::kRight) round.Apply(Command::kRight);
            if (key == Key::kEscape) round.Apply(Command::kQuit);
            changed = true;
        }
        const std::uint16_t now = TimerTicks();
        // The count goes back to 0 at midnight: one tick then.
        const auto passed = static_cast<std::uint16_t>(now - last);
        for (std::uint16_t i = 0; i < passed && i < kMostTicksAtOnce; ++i) {
            rain.Tick(round);
            round.Tick();
            changed = true;
        }
        last = now;
        if (changed) {
            DrawRound(round, screen);
            Show(screen);
            changed = false;
        }
        // The rain moves on the clock's tick, the catcher on a key.
        platform::IdleUntilInterrupt();
    }
    DrawRound(round, screen);
    DrawRoundEnd(round.Score(), screen);
    Show(screen);
    ShowRoundEnd(kEndBoxTicks, kEndBoxDeafTicks);
    LeaveTextScreen();
    return round.Score();
}

void ReportMemory(std::string_view fileName, MemoryBlock game, MemoryBlock launcher) {
    std::array<char, kMemoryReportLength> text{};
    const std::size_t length = ComposeMemoryReport(game, launcher, text);
    // A file of one record the length of the report: the platform's one
    // file service, created when missing.
    saving::OpenRecordFile(fileName, static_cast<std::uint16_t>(length));
    saving::WriteRecord(1, {text.data(), length});
    saving::CloseRecordFile();
}

int Run() {
    const std::uint16_t psp = platform::dos::OwnSegment();
    const MemoryBlock game = BlockOf(psp, ReadWord);
    const MemoryBlock launcher = FindLauncher(psp);
    const platform::dos::EnvironmentValue report =
        platform::dos::OwnEnvironmentValue(kMemoryReportSetting);
    if (report[0] != '\0') ReportMemory(report.data(), game, launcher);

    const HandOverPlace place = FindHandOverPlace(
        launcher.End(), psp, game.bytes, std::uint32_t{platform::dos::OccupiedParagraphs()} * 16);
    const auto poke = [psp](std::uint16_t offset, std::uint8_t value) {
        platform::dos::FarWriteByte(psp, offset, value);
    };

    const ScoreSetting setting =
        ReadScoreSetting(platform::dos::OwnEnvironmentValue(kScoreSetting).data());
    switch (setting.order) {
        case ScoreOrder::kPlay: LeaveScore(place, PlayRound(), poke); break;
        case ScoreOrder::kLeaveScore: LeaveScore(place, setting.score, poke); break;
        case ScoreOrder::kLeaveNothing: break;
        case ScoreOrder::kRefuse:
            DrawMessage("FRUXOLIN_SCORE: bis zu sechs Ziffern oder none", screen);
            Show(screen);
            break;
    }
    return 0;
}

}  // namespace

}  // namespace fruxolin::dos

int main() {
    return fruxolin::dos::Run();
}
