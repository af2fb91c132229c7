// The best list survives a power cut after any file call of a cycle, a
// critical error on any kind of file call and a Ctrl+Break at any moment:
// started again, the launcher finds the old list or the new one, whole.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "launcher/play_cycle.h"
#include "tests/support/launcher_fixture.h"
#include "tests/support/launcher_run.h"
#include "tests/support/player_inputs.h"

namespace {

using sim::FileCall;

constexpr std::string_view kToday = "12.12.26 10:00";
constexpr std::uint32_t kRankedScore = 4711;

std::string Ten() {
    std::string list;
    for (int place = 1; place <= 10; ++place) {
        std::string score = std::to_string((11 - place) * 100);
        score.insert(0, 6 - score.size(), '0');
        list += ScoreEntry("Spieler " + std::to_string(place), "24.12.93 18:05", score);
    }
    return list;
}

struct Fixture {
    const char* name;
    std::optional<std::string> file;  // none: no file yet
};

std::vector<Fixture> Fixtures() {
    const std::string ten = Ten();
    return {
        {"ten records", ten},
        {"records after the tenth",
         ten + ScoreEntry("Elfter", "01.01.94 00:00", "999999") +
             ScoreEntry("Zw\x94lfter", "01.01.94 00:00", "999998")},  // ö
        {"three records and a piece", ten.substr(0, 120) + "STRAY"},
        {"no file", std::nullopt},
    };
}

class AllOrNothingSaveTest : public SimulatedPcTest {
protected:
    int RunLauncher() {
        launcher::RunValues run;
        auto state = std::make_unique<launcher::LauncherState>();
        return tests::RunLauncherToEnd(run, *state);
    }

    void Arrange(const Fixture& fixture) {
        pc.Reset();
        if (fixture.file) pc.WriteRecordFile(*fixture.file);
    }

    // A ranked game: a name typed, then "n" at the replay question.
    void ArrangeRankedGame() {
        pc.game = sim::GameLeavingScore(kRankedScore);
        PlayerInputs(pc, 300).Type("Neu\r").Idle(200).Type("n");
    }

    // Switched on again, a cycle of a game that does not rank: it shows the
    // list as the start found it and saves it back as it is.
    void ArrangeRestart() {
        pc.SwitchOnAgain();
        pc.game = sim::GameLeavingScore(0);
        PlayerInputs(pc, 300).Type("n");
    }

    // The file after a restart, with nothing beside it.
    std::string ListAfterRestart() {
        ArrangeRestart();
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
        return pc.ReadRecordFile();
    }

    struct Outcomes {
        std::string old;    // what a restart finds when nothing was saved
        std::string saved;  // ... and when the save went through
        std::size_t calls;  // file calls of the ranked cycle
    };

    Outcomes OutcomesOf(const Fixture& fixture) {
        Arrange(fixture);
        Outcomes outcomes{ListAfterRestart(), "", 0};
        Arrange(fixture);
        ArrangeRankedGame();
        EXPECT_EQ(RunLauncher(), 0);
        outcomes.calls = pc.fileCalls.size();
        outcomes.saved = ListAfterRestart();
        EXPECT_NE(outcomes.saved, outcomes.old);
        EXPECT_EQ(outcomes.saved.substr(0, 40), ScoreEntry("Neu", kToday, "004711"));
        return outcomes;
    }

    // One of the two, named for a failure message.
    static const char* Which(const std::string& list, const Outcomes& outcomes) {
        if (list == outcomes.old) return "old";
        if (list == outcomes.saved) return "new";
        return "neither";
    }
};

TEST_F(AllOrNothingSaveTest, APowerCutAfterAnyFileCallLeavesTheOldListOrTheNewOneWhole) {
    int cuts = 0;
    for (const Fixture& fixture : Fixtures()) {
        const Outcomes outcomes = OutcomesOf(fixture);
        for (bool unflushedWritesLand : {false, true}) {
            bool oldSeen = false;
            bool newSeen = false;
            for (std::uint32_t k = 1; k <= outcomes.calls; ++k) {
                SCOPED_TRACE(std::string(fixture.name) + ", cut after call " + std::to_string(k) +
                             (unflushedWritesLand ? ", unwritten buffers landing" : ""));
                Arrange(fixture);
                ArrangeRankedGame();
                pc.faults.powerCutAfterCall = k;
                pc.faults.unflushedWritesLand = unflushedWritesLand;
                EXPECT_THROW(RunLauncher(), sim::PowerCut);
                pc.faults = sim::DiskFaults{};
                const std::string list = ListAfterRestart();
                EXPECT_NE(Which(list, outcomes), std::string("neither"));
                oldSeen |= list == outcomes.old;
                newSeen |= list == outcomes.saved;
                ++cuts;
            }
            // The cuts fell before and after the moment the new list took over.
            EXPECT_TRUE(oldSeen && newSeen) << fixture.name;
        }
    }
    RecordProperty("cuts", cuts);
}

TEST_F(AllOrNothingSaveTest, ACutWhileTheStartRepairsACutIsRepairedAtTheNextStart) {
    int cuts = 0;
    const Fixture fixture = Fixtures()[1];
    const Outcomes outcomes = OutcomesOf(fixture);
    for (std::uint32_t k = 1; k <= outcomes.calls; ++k) {
        Arrange(fixture);
        ArrangeRankedGame();
        pc.faults.powerCutAfterCall = k;
        EXPECT_THROW(RunLauncher(), sim::PowerCut);
        pc.faults = sim::DiskFaults{};
        const std::map<std::string, sim::DiskFile> leftByCut = pc.disk;
        ArrangeRestart();
        EXPECT_EQ(RunLauncher(), 0);
        // The calls of the start up to and including the open of the list.
        const auto open = std::find(pc.fileCalls.begin(), pc.fileCalls.end(), FileCall::Open);
        const auto repairCalls = static_cast<std::uint32_t>(open - pc.fileCalls.begin()) + 1;

        for (std::uint32_t j = 1; j <= repairCalls; ++j) {
            SCOPED_TRACE("cut after call " + std::to_string(k) + ", again after call " +
                         std::to_string(j) + " of the start");
            pc.Reset();
            pc.disk = leftByCut;
            ArrangeRestart();
            pc.faults.powerCutAfterCall = j;
            EXPECT_THROW(RunLauncher(), sim::PowerCut);
            pc.faults = sim::DiskFaults{};
            EXPECT_NE(Which(ListAfterRestart(), outcomes), std::string("neither"));
            ++cuts;
        }
    }
    RecordProperty("cuts", cuts);
}

TEST_F(AllOrNothingSaveTest, NoFileStandsBesideTheListAfterANormalRun) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        Arrange(fixture);
        ArrangeRankedGame();
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
    }
}

// The copy reaches the disk before the list is renamed away, and each
// change of the directory before the next.
TEST_F(AllOrNothingSaveTest, TheCopyIsOnTheDiskBeforeItReplacesTheList) {
    pc.WriteRecordFile(Ten());
    ArrangeRankedGame();
    EXPECT_EQ(RunLauncher(), 0);
    const std::vector<FileCall>& calls = pc.fileCalls;
    const auto rename = std::find(calls.begin(), calls.end(), FileCall::Rename);
    ASSERT_NE(rename, calls.end());
    EXPECT_EQ(std::vector<FileCall>(rename - 4, calls.end()),
              (std::vector<FileCall>{
                  FileCall::Commit, FileCall::Close, FileCall::Close, FileCall::FlushBuffers,
                  FileCall::Rename, FileCall::FlushBuffers, FileCall::Rename,
                  FileCall::FlushBuffers, FileCall::Delete, FileCall::FlushBuffers}));
}

TEST_F(AllOrNothingSaveTest, WhereTheDirectoryTakesNoNewFileTheListIsWrittenInPlace) {
    for (const Fixture& fixture : Fixtures()) {
        if (!fixture.file) continue;  // the list itself could not be made
        SCOPED_TRACE(fixture.name);
        const Outcomes outcomes = OutcomesOf(fixture);
        Arrange(fixture);
        pc.faults.directoryFull = true;
        ArrangeRankedGame();
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
        pc.faults = sim::DiskFaults{};
        EXPECT_EQ(Which(ListAfterRestart(), outcomes), std::string("new"));
    }
}

TEST_F(AllOrNothingSaveTest, AFullDiskAtAnyFreeSpaceLeavesTheOldListOrTheNewOne) {
    const Fixture fixture = Fixtures()[1];
    const Outcomes outcomes = OutcomesOf(fixture);
    for (std::uint32_t free = 0; free <= 520; ++free) {
        SCOPED_TRACE(std::to_string(free) + " bytes free");
        Arrange(fixture);
        pc.faults.diskFreeBytes = free;
        ArrangeRankedGame();
        PlayerInputs(pc, 2000).Type(" ");  // ends a failure report
        EXPECT_EQ(RunLauncher(), 0);
        const bool failed = pc.FindSnapshot("failure") != nullptr;
        // The copy is as long as the file, 480 bytes: one cluster of 512.
        EXPECT_EQ(failed, free < 512);
        if (failed) {
            EXPECT_TRUE(Shows(ScreenAt("failure"), "Disk full"));
        }
        pc.faults = sim::DiskFaults{};
        EXPECT_EQ(Which(ListAfterRestart(), outcomes), failed ? std::string("old") : "new");
    }
}

// What stands under the names of the copy and of the old version and
// cannot be removed: the list is saved in place, and whatever stood there
// stays as it was.
TEST_F(AllOrNothingSaveTest, LeftoversThatCannotBeRemovedLeaveTheListSavedInPlace) {
    struct Case {
        const char* name;
        bool listThere;  // else only its old version stands, as a cut left it
        const char* leftover;
        sim::DiskFile file;
    };
    sim::DiskFile folder;
    folder.directory = true;
    const sim::DiskFile readOnly{"leftover", "leftover", true};
    const Fixture fixture = Fixtures()[0];
    const Outcomes outcomes = OutcomesOf(fixture);
    for (const Case& c : {Case{"a folder of the copy's name", true, "FRUXOLIN.HI$", folder},
                          Case{"a folder of the old version's name", true, "FRUXOLIN.HI~", folder},
                          Case{"a read-only copy", true, "FRUXOLIN.HI$", readOnly},
                          Case{"a read-only old version", true, "FRUXOLIN.HI~", readOnly},
                          Case{"the old version beside a folder of the copy's name", false,
                               "FRUXOLIN.HI$", folder}}) {
        SCOPED_TRACE(c.name);
        Arrange(fixture);
        if (!c.listThere) {
            auto list = pc.disk.extract("FRUXOLIN.HIG");
            list.key() = "FRUXOLIN.HI~";
            pc.disk.insert(std::move(list));
        }
        pc.disk[c.leftover] = c.file;
        ArrangeRankedGame();
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_EQ(pc.FindSnapshot("failure"), nullptr);
        EXPECT_EQ(pc.ReadRecordFile(), outcomes.saved);
        std::vector<std::string> names{c.leftover, "FRUXOLIN.HIG"};
        std::sort(names.begin(), names.end());
        EXPECT_EQ(pc.FileNames(), names);
        EXPECT_EQ(pc.disk.at(c.leftover).bytes, c.file.bytes);
    }
}

TEST_F(AllOrNothingSaveTest, AReportBesideALeftoverNamesTheRealCause) {
    Arrange(Fixtures()[0]);
    pc.disk.at("FRUXOLIN.HIG").readOnly = true;
    pc.disk["FRUXOLIN.HI$"].directory = true;
    ArrangeRankedGame();
    PlayerInputs(pc, 2000).Type(" ");
    EXPECT_EQ(RunLauncher(), 0);
    // Reported at the first write of the list, which was shown first.
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Access denied"));
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Bestenliste FRUXOLIN"));
    EXPECT_EQ(pc.ReadRecordFile(), *Fixtures()[0].file);
}

// DOSBox on a full disk image: every write reports its whole count while
// the free-space call finds no cluster left.
TEST_F(AllOrNothingSaveTest, ADriveThatClaimsWritesItHasNoRoomForEndsWithDiskFull) {
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.name);
        Arrange(fixture);
        pc.faults.diskFreeBytes = 0;
        pc.faults.writesClaimSuccess = true;
        ArrangeRankedGame();
        PlayerInputs(pc, 2000).Type(" ");
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_TRUE(Shows(ScreenAt("failure"), "Disk full"));
        EXPECT_EQ(pc.ReadRecordFile(), fixture.file.value_or(""));
        EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
    }
}

TEST_F(AllOrNothingSaveTest, ACriticalErrorOnAnyKindOfFileCallIsReportedByName) {
    struct Case {
        FileCall call;
        std::uint8_t code;
        const char* report;
    };
    const Fixture fixture = Fixtures()[1];
    const Outcomes outcomes = OutcomesOf(fixture);
    for (const Case& c :
         {Case{FileCall::FindName, 2, "Drive not ready"},
          Case{FileCall::Open, 2, "Drive not ready"},
          Case{FileCall::Create, 0, "Write protect error"},
          Case{FileCall::Read, 4, "Data error (CRC)"},
          Case{FileCall::Write, 0, "Write protect error"},
          Case{FileCall::Seek, 12, "General failure"}, Case{FileCall::Commit, 10, "Write fault"},
          Case{FileCall::Close, 10, "Write fault"},
          Case{FileCall::Rename, 0, "Write protect error"},
          Case{FileCall::Delete, 8, "Sector not found"},
          Case{FileCall::FlushBuffers, 2, "Drive not ready"}}) {
        SCOPED_TRACE(c.report);
        Arrange(fixture);
        pc.faults.criticalError = sim::DiskFaults::CriticalError{c.call, c.code};
        ArrangeRankedGame();
        PlayerInputs(pc, 2000).Type(" ");
        EXPECT_EQ(RunLauncher(), 0);
        EXPECT_TRUE(Shows(ScreenAt("failure"), c.report));
        EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
        pc.faults = sim::DiskFaults{};
        EXPECT_NE(Which(ListAfterRestart(), outcomes), std::string("neither"));
    }
}

// A Ctrl+Break also leaves a NUL key (scan code 0), which the waits drop
// like any key they do not take, together with a key typed right behind
// it: the player's Enter and "n" come twice.
TEST_F(AllOrNothingSaveTest, CtrlBreakAtAnyMomentNeverEndsTheLauncher) {
    const auto arrange = [this] {
        pc.Reset();
        pc.WriteRecordFile(Ten());
        pc.game = sim::GameLeavingScore(kRankedScore);
        PlayerInputs(pc, 300).Type("Neu\r\r").Idle(200).Type("nn");
    };
    arrange();
    const std::uint32_t start = pc.clock;
    EXPECT_EQ(RunLauncher(), 0);
    const std::string saved = pc.ReadRecordFile();
    const std::uint32_t end = pc.clock;
    int breaks = 0;
    int seenByDos = 0;
    for (std::uint32_t at = start; at < end; at += 3) {
        SCOPED_TRACE("Ctrl+Break at " + std::to_string(at));
        arrange();
        pc.PressCtrlBreak(at);
        EXPECT_EQ(RunLauncher(), 0);
        // Waits on keys and the mouse make no DOS call: a break during the
        // last one is still pending when the program ends.
        seenByDos += !pc.BreaksToCome();
        const std::string list = pc.ReadRecordFile();
        // The new entry after its name, and the places below it.
        EXPECT_EQ(list.substr(18), saved.substr(18));
        EXPECT_EQ(pc.FileNames(), std::vector<std::string>{"FRUXOLIN.HIG"});
        ++breaks;
    }
    EXPECT_GT(seenByDos, breaks * 9 / 10);
    RecordProperty("breaks", breaks);
    RecordProperty("breaksSeenByDos", seenByDos);
}

TEST_F(AllOrNothingSaveTest, TheGameRunsWithTheVectorsTheLauncherFoundAndTheEndPutsThemBack) {
    std::vector<bool> ownWhileTheGameRan;
    pc.game = [&](sim::ChildContext& child) {
        ownWhileTheGameRan.push_back(pc.ownHandlers);
        sim::GameLeavingScore(0)(child);
    };
    PlayerInputs(pc, 300).Type("j").Idle(300).Type("n");
    EXPECT_EQ(RunLauncher(), 0);
    EXPECT_EQ(ownWhileTheGameRan, (std::vector<bool>{false, false}));
    EXPECT_FALSE(pc.ownHandlers);
}

}  // namespace
