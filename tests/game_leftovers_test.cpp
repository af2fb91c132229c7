// A game that ends with a valid score but leaves the machine as it used
// it: the launcher's cycle goes on as after a tidy one.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/play_cycle.h"
#include "tests/support/launcher_fixture.h"
#include "tests/support/launcher_run.h"
#include "tests/support/player_inputs.h"

namespace {

constexpr std::uint32_t kTenOClock = 10 * 360'000;
constexpr std::uint32_t kTenToMidnight = 23 * 360'000 + 50 * 6'000;
// Five seconds of play with the timer at 4,000 Hz, each tick counted as one
// of 55 ms: over 18 minutes on the DOS clock.
constexpr std::uint32_t kPlayed = 500;
constexpr std::uint32_t kFastClock = kPlayed * 4'000 * 10 / 182;

class GameLeftoversTest : public SimulatedPcTest {
protected:
    int Run() { return tests::RunLauncherToEnd(run, *state); }

    std::string FirstEntry() const { return pc.ReadRecordFile().substr(0, 40); }

    launcher::RunValues run;
    std::unique_ptr<launcher::LauncherState> state = std::make_unique<launcher::LauncherState>();
};

TEST_F(GameLeftoversTest, TheEntryIsStampedWithTheRealTime) {
    struct Case {
        const char* name;
        std::function<void(sim::Pc&)> machine;
        std::uint32_t startsAt, played, dosClockMoves;
        const char* stamp;
    };
    const Case cases[] = {
        {"a tidy game", [](sim::Pc&) {}, kTenOClock, kPlayed, kPlayed, "12.12.26 10:00"},
        {"the timer at 4,000 Hz", [](sim::Pc&) {}, kTenOClock, kPlayed, kFastClock,
         "12.12.26 10:00"},
        {"the timer's interrupt masked for 90 s", [](sim::Pc&) {}, kTenOClock, 9'000, 0,
         "12.12.26 10:01"},
        {"the timer at 4,000 Hz past midnight", [](sim::Pc&) {}, kTenToMidnight, kPlayed,
         kFastClock, "12.12.26 23:50"},
        // DOSBox-X's: the time is put right, the DOS date is the player's.
        {"a real-time clock with a date of its own",
         [](sim::Pc& pc) { pc.realTimeClock->year = 1998; }, kTenOClock, kPlayed, kFastClock,
         "12.12.26 10:00"},
        {"no real-time clock", [](sim::Pc& pc) { pc.realTimeClock.reset(); }, kTenOClock, kPlayed,
         kFastClock, "12.12.26 10:18"},
        {"a DOS time set apart from the real-time clock",
         [](sim::Pc& pc) { pc.realTimeClock->clock += 360'000; }, kTenOClock, kPlayed, kFastClock,
         "12.12.26 10:18"},
    };
    for (const Case& c : cases) {
        pc.Reset();
        pc.SetClock(c.startsAt);
        c.machine(pc);
        pc.game = [&](sim::ChildContext& child) {
            pc.RunTimer(c.played, c.dosClockMoves);
            sim::GameLeavingScore(4711)(child);
        };
        // After the game: what is typed while it runs is its own.
        PlayerInputs(pc, 300 + c.played).Type("Anna\r").Idle(200).Type("n");
        *state = {};
        EXPECT_EQ(Run(), 0) << c.name;
        EXPECT_EQ(FirstEntry(), ScoreEntry("Anna", c.stamp, "004711")) << c.name;
    }
}

TEST_F(GameLeftoversTest, KeysTheGameLeftDoNotAnswerTheReplayQuestion) {
    std::string list;
    for (int place = 1; place <= 10; ++place) {
        list += Records({ScoreEntry("p" + std::to_string(place), "01.01.26 09:00", "090000")});
    }
    pc.WriteRecordFile(list);
    pc.game = [this](sim::ChildContext& child) {
        pc.TypeKeys(pc.clock, std::string(15, 'n'), 0);
        sim::GameLeavingScore(5)(child);
    };
    // Typed once the question is on the screen: still taken.
    PlayerInputs(pc, 600).Type("n");
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(pc.KeysToCome()) << "the run ended before the player's answer";
    EXPECT_FALSE(pc.KeysWaiting());
}

TEST_F(GameLeftoversTest, TheMouseDriverIsResetBeforeThePointerIsSetUp) {
    for (const bool hasSoftwareReset : {true, false}) {
        pc.Reset();
        pc.mouse.answersSoftwareReset = hasSoftwareReset;
        pc.game = [this](sim::ChildContext& child) {
            pc.mouse.hideCount = 11;
            pc.mouse.sensitivity = 5;
            pc.mouse.enabled = false;
            sim::GameLeavingScore(4711)(child);
        };
        PlayerInputs(pc, 300).Type("Anna\r").Idle(200).Type("n");
        *state = {};
        EXPECT_EQ(Run(), 0);
        EXPECT_TRUE(pc.mouse.Visible()) << hasSoftwareReset;
        EXPECT_EQ(pc.mouse.sensitivity, 50) << hasSoftwareReset;
        EXPECT_TRUE(pc.mouse.enabled) << hasSoftwareReset;
        // Without the software reset, the full one; each before the shape.
        const std::vector<std::string> calls = pc.CallsAfterLast("SetGraphicsMode");
        const auto reset =
            std::find(calls.begin(), calls.end(),
                      hasSoftwareReset ? "mouse 21 bx=0 cx=0 dx=0" : "mouse 00 bx=0 cx=0 dx=0");
        const auto shape = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.starts_with("mouse 09");
        });
        EXPECT_LT(reset, shape) << hasSoftwareReset;
    }
}

}  // namespace
