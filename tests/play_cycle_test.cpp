/*
 * Runs the whole launcher on a simulated PC, from the machine checks to the return to the startup
 * screen. A test first sets up the machine, puts a callback in pc.game to act as the game and
 * queues the player's keys and clicks with their times. Only then does it call Run, which returns
 * when the launcher has ended, so nothing can be typed in between. What happened is read
 * afterwards from the record file, the counters and the snapshots, which are looked up by event
 * name and, where needed, by occurrence.
 */
#include "launcher/play_cycle.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/launcher_fixture.h"
#include "tests/support/launcher_run.h"
#include "tests/support/player_inputs.h"

namespace {

// Stands for a place without an entry. Records still makes a full 40-byte record of it, so a list
// of ten places is 400 bytes long however few entries it has.
constexpr std::string_view kFreePlace = "";

// The date and time of the simulated PC when it is switched on.
constexpr std::string_view kToday = "12.12.26 10:00";

class PlayCycleTest : public SimulatedPcTest {
protected:
    // Works on the fixture's own run and state, so a test can look into them afterwards, and a
    // second call in the same test starts from what the first one left unless they are assigned
    // anew.
    int Run() { return tests::RunLauncherToEnd(run, *state); }

    // The graphics screen as it stood when the program ended.
    const sim::Screen& LastGraphicsScreen() const {
        const sim::Screen* last = nullptr;
        // A "mode" snapshot holds the screen being left, so the last one in graphics mode is the
        // finished picture just before the switch back to the startup screen. The result refers
        // into pc.snapshots and must not be used after a pc.Reset().
        for (const sim::Snapshot& snapshot : pc.snapshots) {
            if (snapshot.event == "mode" && snapshot.screen.mode == sim::ScreenMode::Graphics) {
                last = &snapshot.screen;
            }
        }
        // This check does not end the function, so an empty screen is returned when there was no
        // graphics screen. It is static because the caller gets a reference.
        EXPECT_NE(last, nullptr);
        static const sim::Screen kNone;
        return last != nullptr ? *last : kNone;
    }

    int Count(std::string_view event) const {
        int count = 0;
        for (const sim::Snapshot& snapshot : pc.snapshots) count += snapshot.event == event;
        return count;
    }

    // Holds what the launcher settles once per run, such as gameStart and scanBase. Tests that try
    // several machines assign it anew where those values have to be worked out again.
    launcher::RunValues run;
    std::unique_ptr<launcher::LauncherState> state = std::make_unique<launcher::LauncherState>();
};

TEST_F(PlayCycleTest, FirstGameIntoAMissingFileWithANameTypedOnTheKeyboard) {
    pc.game = sim::GameLeavingScore(4711);
    // The two leading blanks show in the name line on the screen, but the stored entry starts with
    // the A. Times are in hundredths of a second, so typing begins after 3 seconds, when the game
    // has ended.
    PlayerInputs(pc, 300).Type("  Anna\r").Idle(200).Type("n");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(pc.gamesRun, 1);
    EXPECT_TRUE(RecordFileIs(
        Records({ScoreEntry("Anna", kToday, "004711"), kFreePlace, kFreePlace, kFreePlace,
                 kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));

    const sim::Screen& game = ScreenAt("run");
    EXPECT_EQ(game.mode, sim::ScreenMode::Text);
    // The indicator is 16 characters wide, the same as the run of blanks that later erases it at
    // this place.
    EXPECT_EQ(ScreenAt("peek").text(25, 60, 16), "scanning RAM ...");

    // The name entry, on the screen the list comes on. Its mode set blanks
    // the indicator's place by itself: the eraser shows in its write.
    const sim::Screen& entry = ScreenAt("clear");
    EXPECT_EQ(entry.mode, sim::ScreenMode::Graphics);
    EXPECT_EQ(entry.text(4, 5, 5), "\xBA A \xB3");
    EXPECT_EQ(entry.line(23), "Name:   Anna");
    EXPECT_EQ(entry.colour(23, 9), 13);
    EXPECT_EQ(entry.text(25, 60, 16), std::string(16, ' '));
    const std::vector<std::string> afterModeSet = pc.CallsAfterLast("SetGraphicsMode");
    EXPECT_EQ(std::count(afterModeSet.begin(), afterModeSet.end(),
                         "PrintText 25 60 \"" + std::string(16, ' ') + '"'),
              1);

    const sim::Screen& list = LastGraphicsScreen();
    EXPECT_EQ(list.text(5, 30, 20), "Bestenliste FRUXOLIN");
    EXPECT_EQ(list.text(7, 18, 44), " 1. " + ScoreEntry("Anna", kToday, "004711"));
    // Colour 14 marks the entry just made, while the other places keep 13.
    EXPECT_EQ(list.colour(7, 18), 14);
    EXPECT_EQ(list.text(8, 18, 4), " 2. ");
    EXPECT_EQ(list.colour(8, 18), 13);
    EXPECT_EQ(list.text(16, 18, 4), "10. ");
    // Row 18 carries the points message only when the score earned no place, so it has to be empty
    // here.
    EXPECT_EQ(list.line(18), "");
    EXPECT_EQ(list.text(21, 3, 16), "Noch ein Spiel ?");
    EXPECT_EQ(list.text(25, 11, 13), "TESSMORA V1.0");
    EXPECT_EQ(list.line(3), "");  // the panel went with the name entry

    // Back to the screen the program started on, cleared.
    EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
    EXPECT_FALSE(pc.RecordFileOpen());
}

TEST_F(PlayCycleTest, NamePickedWithTheMouseOnThePanel) {
    pc.game = sim::GameLeavingScore(250);
    PlayerInputs(pc, 300)
        .Click(PanelCellX(2), PanelRowY(1))   // B
        .Click(PanelCellX(15), PanelRowY(3))  // o
        .Click(PanelCellX(11), PanelRowY(4))  // ö
        .Click(PanelCellX(16), PanelRowY(4))  // O.K.
        .Idle(200)
        .Click(kNoX, kAnswerY);
    EXPECT_EQ(Run(), 0);
    // 94h is ö in the PC's own character set, and the file keeps that single byte.
    EXPECT_EQ(pc.ReadRecordFile().substr(0, 40), ScoreEntry("Bo\x94", kToday, "000250"));
    EXPECT_EQ(pc.ReadRecordFile().size(), 400u);
}

TEST_F(PlayCycleTest, HandlersEveryGameLeavesInItsMemoryNeverRunAfterIt) {
    // The keyboard interrupt, the timer tick and a mouse event handler for
    // every event, all into the game's own image, which it leaves behind.
    pc.game = [this](sim::ChildContext& child) {
        // A real-mode segment is the linear address divided by 16. The two interrupt vectors take
        // segment and offset, while the simulated mouse handler below takes the linear address.
        const auto image = static_cast<std::uint16_t>(child.loadAddress / 16);
        pc.SetVector(0x09, image, 0x0100);
        pc.SetVector(0x1C, image, 0x0110);
        pc.mouse.eventMask = 0x7F;
        pc.mouse.eventHandler = child.loadAddress + 0x120;
        sim::GameLeavingScore(4711)(child);
    };
    // Keys and clicks are mixed in both cycles, so that after each game the keyboard as well as
    // the mouse would set off a handler left behind. The timer ticks in any case.
    PlayerInputs(pc, 300)
        .Click(PanelCellX(1), PanelRowY(1))  // A
        .Type("nna\r")
        .Idle(200)
        .Type("j")
        .Idle(300)
        .Click(PanelCellX(2), PanelRowY(1))  // B
        .Type("o\r")
        .Idle(200)
        .Click(kNoX, kAnswerY);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(pc.gamesRun, 2);
    // Both games score 4711, and the later entry comes first: a new score goes above an older one
    // that equals it.
    EXPECT_EQ(pc.ReadRecordFile().substr(0, 80),
              Records({ScoreEntry("Bo", kToday, "004711"), ScoreEntry("Anna", kToday, "004711")}));
}

TEST_F(PlayCycleTest, InputsDuringTheGameAreDiscardedAndFastTypingAfterItIsKept) {
    pc.game = [this](sim::ChildContext& child) {
        // Left in the buffer, these keys would fill in the name and confirm it with Enter before
        // the player had typed anything.
        pc.TypeKeys(pc.clock, "xyz\r");
        pc.Click(pc.clock, PanelCellX(9), PanelRowY(2), 0);  // where Z will be
        sim::GameLeavingScore(4711)(child);
    };
    // Close together on purpose: the input may be discarded only once, before the name entry.
    // Discarding again between two keys would lose letters.
    pc.TypeKeys(pc.clock + 300, "Anna\r", 5);
    PlayerInputs(pc, 400).Type("n");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(pc.ReadRecordFile().substr(0, 40), ScoreEntry("Anna", kToday, "004711"));
}

TEST_F(PlayCycleTest, ScoreThatDoesNotRankSkipsTheNameButStillShowsThePointer) {
    std::string list;
    for (int place = 1; place <= 10; ++place) {
        // Place 1 gets 990000 and place 10 gets 900000, so the list is full and in falling order,
        // and the 5 points below cannot enter it.
        list += Records({ScoreEntry("p" + std::to_string(place), "01.01.26 09:00",
                                    std::to_string(100 - place) + "0000")});
    }
    pc.WriteRecordFile(list);
    pc.game = sim::GameLeavingScore(5);
    PlayerInputs(pc, 300).Type("N");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(Count("clear"), 0) << "no entry was stored";
    // The pointer is needed even without a name to pick, because the replay question can be
    // answered with a click.
    EXPECT_TRUE(pc.mouse.shapeSet);
    EXPECT_TRUE(pc.mouse.Visible());
    EXPECT_TRUE(RecordFileIs(list));

    const sim::Screen& screen = LastGraphicsScreen();
    EXPECT_EQ(screen.line(3), "") << "no panel";
    EXPECT_EQ(screen.text(18, 22, 34), "Sie haben 000005 Punkte erreicht !");
    EXPECT_EQ(screen.colour(18, 22), 14);
    for (int row = 7; row <= 16; ++row) EXPECT_EQ(screen.colour(row, 18), 13) << row;
}

TEST_F(PlayCycleTest, SecondCycleStartsFromTheSavedList) {
    int game = 0;
    pc.game = [&game](sim::ChildContext& child) {
        sim::GameLeavingScore(++game == 1 ? 100 : 300)(child);
    };
    PlayerInputs player(pc, 300);
    // Next gives the time at which the following input, the J, is due. The pause before the second
    // game is measured from there.
    const std::uint32_t playAgain = player.Type("A\r").Idle(200).Next();
    player.Type("J").Idle(300).Type("B\r").Idle(200).Type("n");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(pc.gamesRun, 2);
    EXPECT_TRUE(RecordFileIs(Records(
        {ScoreEntry("B", kToday, "000300"), ScoreEntry("A", kToday, "000100"), kFreePlace,
         kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));
    // The second game starts on the text screen, after the pause.
    const sim::Snapshot* second = pc.FindSnapshot("run", 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->screen.mode, sim::ScreenMode::Text);
    // At least 20 hundredths of a second must lie between the answer and the second start.
    EXPECT_GE(second->clock, playAgain + 20);
}

// DOS shares the current drive and folder with the game: wherever it goes
// before it ends, the list is saved where the launcher was started, and
// the next game is found there.
TEST_F(PlayCycleTest, TheDriveAndFolderAGameGoesToArePutBackBeforeAnythingElse) {
    struct Case {
        const char* name;
        char drive;
        const char* folder;  // on that drive
    };
    for (const Case& c :
         {Case{"a folder of the start drive", 'C', "\\GAMES"}, Case{"another drive", 'D', "\\"},
          Case{"a folder of another drive", 'D', "\\SAVES"}}) {
        SCOPED_TRACE(c.name);
        pc.Reset();
        const std::string folder = std::string(1, c.drive) + ":" + c.folder;
        // Indexing the map is enough to create the folder, with no files in it. A drive's root
        // needs no entry.
        if (std::string_view(c.folder) != "\\") pc.elsewhere[folder];
        std::vector<std::string> foldersAfterTheGame;
        int game = 0;
        pc.game = [&](sim::ChildContext& child) {
            sim::GameLeavingScore(++game == 1 ? 100 : 300)(child);
            // Set after the score is left, so this is the place DOS still has when the launcher
            // takes over again.
            pc.currentDrive = c.drive;
            pc.currentFolders[c.drive] = c.folder;
        };
        PlayerInputs(pc, 300).Type("A\r").Idle(200).Type("J").Idle(300).Type("B\r").Idle(200).Type(
            "n");
        state = std::make_unique<launcher::LauncherState>();
        EXPECT_EQ(Run(), 0);

        EXPECT_EQ(game, 2);
        EXPECT_TRUE(RecordFileIs(Records(
            {ScoreEntry("B", kToday, "000300"), ScoreEntry("A", kToday, "000100"), kFreePlace,
             kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));
        // A file in one of these folders would mean that the list was saved where the game had
        // gone.
        for (const auto& [path, files] : pc.elsewhere) EXPECT_TRUE(files.empty()) << path;
        EXPECT_EQ(pc.currentDrive, 'C');
        EXPECT_EQ(pc.currentFolders.at('C'), "\\");
    }
}

// Each interpreter is asked once, before the first game; where it would
// lie over the window the launcher starts the game itself, 208 bytes above
// its block, and never runs the interpreter again.
TEST_F(PlayCycleTest, TheScoreArrivesUnderEveryKindOfInterpreter) {
    using Interpreter = sim::Pc::Interpreter;
    struct Case {
        const char* name;
        Interpreter interpreter;
        platform::ProgramStart start;
        std::uint32_t gameAbove;  // the game's PSP above the launcher's block
    };
    for (const Case& c : {
             Case{"DOSBox's shell", Interpreter::OutsideMemory,
                  platform::ProgramStart::ThroughInterpreter, 1'344},
             Case{"MS-DOS's COMMAND.COM", Interpreter::SmallResident,
                  platform::ProgramStart::ThroughInterpreter, 6'160},
             Case{"FreeCOM without XMS", Interpreter::LoadedWhole, platform::ProgramStart::Itself,
                  208},
             Case{"FreeCOM with XMS", Interpreter::SwappedBack, platform::ProgramStart::Itself,
                  208},
         }) {
        SCOPED_TRACE(c.name);
        pc.Reset();
        pc.interpreter = c.interpreter;
        std::vector<std::uint32_t> gamesAbove;
        int game = 0;
        pc.game = [&](sim::ChildContext& child) {
            // Measured from the end of the launcher's block, which makes the distance independent
            // of the launcher's own size.
            gamesAbove.push_back(child.loadAddress - child.launcherBlockEnd);
            sim::GameLeavingScore(++game == 1 ? 1234 : 77)(child);
        };
        PlayerInputs(pc, 300)
            .Type("Anna\r")
            .Idle(200)
            .Type("j")
            .Idle(300)
            .Type("Bo\r")
            .Idle(200)
            .Type("n");
        // Clears the way of starting chosen for the interpreter before, so that each case has to
        // find its own.
        run = {};
        state = std::make_unique<launcher::LauncherState>();
        EXPECT_EQ(Run(), 0);

        EXPECT_EQ(run.gameStart, c.start);
        EXPECT_EQ(gamesAbove, std::vector<std::uint32_t>(2, c.gameAbove));
        // One run is the question asked before the first game. Through the interpreter the two
        // games add one run each, which makes 3; started directly they add none.
        EXPECT_EQ(pc.interpreterRuns, c.start == platform::ProgramStart::Itself ? 1 : 3);
        EXPECT_TRUE(RecordFileIs(Records(
            {ScoreEntry("Anna", kToday, "001234"), ScoreEntry("Bo", kToday, "000077"), kFreePlace,
             kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));
    }
}

// An interpreter that cannot be run tells nothing: the game goes through
// it, and the first game's run reports it on the text screen.
TEST_F(PlayCycleTest, AnInterpreterThatCannotBeRunIsReportedAtTheFirstGame) {
    pc.runProgramFails = true;
    pc.game = sim::GameLeavingScore(1234);
    // The single key is for the failure message. No name or replay answer is queued, since the run
    // ends there.
    PlayerInputs(pc, 300).Type(" ");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(run.gameStart, platform::ProgramStart::ThroughInterpreter);
    EXPECT_EQ(pc.interpreterRuns, 0);
    EXPECT_EQ(ScreenAt("failure").mode, sim::ScreenMode::Text);
    EXPECT_TRUE(Shows(ScreenAt("failure"), "Command interpreter not found"));
    EXPECT_FALSE(pc.RecordFileExists());
}

// FreeCOM keeps 24,096 bytes at the top of memory, and the launcher runs
// the game itself; a second cycle finds the game gone.
TEST_F(PlayCycleTest, WhereTheGameStartsItselfTheScoreArrivesAndAGameNotFoundIsNoFailure) {
    pc.interpreter = sim::Pc::Interpreter::SwappedBack;
    pc.interpreterAtTop = 24'096;
    int game = 0;
    pc.game = [&](sim::ChildContext& child) {
        sim::GameLeavingScore(1234)(child);
        // Has to stay the last statement: assigning pc.game can destroy the very lambda that is
        // running, along with its captures. From then on there is no game to be found.
        if (++game == 1) pc.game = nullptr;
    };
    PlayerInputs(pc, 300).Type("Anna\r").Idle(200).Type("j").Idle(300).Type("n");
    EXPECT_EQ(Run(), 0);

    // gamesRun also counts the attempt that found no program, whereas game counts only the calls
    // of the callback.
    EXPECT_EQ(pc.gamesRun, 2);
    EXPECT_EQ(game, 1);
    EXPECT_TRUE(RecordFileIs(
        Records({ScoreEntry("Anna", kToday, "001234"), kFreePlace, kFreePlace, kFreePlace,
                 kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));
    EXPECT_EQ(ScreenAt("peek", 2).line(1), "Bad command or filename - \"FRUXOLIN.EXE\".");
    // The missing game left no marker in the window, so the score is six zeros and the cycle goes
    // on to the list as usual.
    EXPECT_EQ(LastGraphicsScreen().text(18, 22, 34), "Sie haben 000000 Punkte erreicht !");
}

TEST_F(PlayCycleTest, LaterCyclesNeitherCheckTheMachineAgainNorMoveTheScoreWindow) {
    // Taken before the run, because the first game moves the launcher's end.
    const std::int32_t startEnd = static_cast<std::int32_t>(pc.OccupiedEnd());
    int game = 0;
    pc.game = [&](sim::ChildContext& child) {
        if (++game > 1) return;
        sim::GameLeavingScore(100)(child);
        // Checks made again would now refuse the machine.
        pc.adapter = sim::DisplayAdapter::Cga();
        pc.mouse.resetAnswer = 0;
        pc.launcherOccupied += 0x1000;
    };
    PlayerInputs(pc, 300).Type("A\r").Idle(200).Type("J").Idle(300).Type("n");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(pc.gamesRun, 2);
    // The base worked out at the start has to last for all cycles. The second comparison makes
    // sure that the end really moved, as otherwise the first would prove nothing.
    EXPECT_EQ(run.scanBase, startEnd);
    EXPECT_NE(run.scanBase, static_cast<std::int32_t>(pc.OccupiedEnd()));
}

TEST_F(PlayCycleTest, ScoreOfAnEarlierGameNeverCountsAgain) {
    int game = 0;
    pc.game = [&game](sim::ChildContext& child) {
        // The second game writes nothing, so the marker and digits of the first would be found
        // again if the window were not cleared before each start.
        if (++game == 1) sim::GameLeavingScore(800)(child);
    };
    PlayerInputs(pc, 300).Type("A\r").Idle(200).Type("j").Idle(300).Type("n");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(pc.gamesRun, 2);
    EXPECT_EQ(LastGraphicsScreen().text(18, 22, 34), "Sie haben 000000 Punkte erreicht !");
    EXPECT_EQ(pc.ReadRecordFile().substr(0, 80),
              Records({ScoreEntry("A", kToday, "000800"), kFreePlace}));
}

TEST_F(PlayCycleTest, DigitCharactersInsteadOfValuesScoreNothing) {
    // The digit bytes must be values from 0 to 9. The character '0' is 48, so this marker is
    // passed over and the score stays at six zeros.
    pc.game = sim::GameLeavingBytesAt(100, {'0', '0', '1', '2', '3', '4'});
    PlayerInputs(pc, 300).Type("n");
    EXPECT_EQ(Run(), 0);

    // Zero points earn no place even in an empty list, so no name is asked for. The file is still
    // written, with ten free places.
    EXPECT_EQ(Count("clear"), 0) << "no entry was stored";
    EXPECT_EQ(LastGraphicsScreen().text(18, 22, 34), "Sie haben 000000 Punkte erreicht !");
    EXPECT_TRUE(
        RecordFileIs(Records({kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace,
                              kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));
}

TEST_F(PlayCycleTest, AGameThatRenamesTheLaunchersFileEndsTheRunAndTheListStaysAsItWas) {
    const std::string list = Records({ScoreEntry("A", kToday, "000100")});
    // A file with a single record is enough to start from: the next save fills it up to ten
    // places.
    pc.WriteRecordFile(list);
    int game = 0;
    pc.game = [&](sim::ChildContext& child) {
        sim::GameLeavingScore(500)(child);
        // Only after the second game, so the first cycle can save its list. The launcher needs its
        // own program file again once a game has ended, and without it the run stops with a
        // message that waits for a key.
        if (++game == 2) pc.programFile = sim::ProgramFile::Missing;
    };
    PlayerInputs player(pc, 300);
    player.Type("B\r").Idle(200).Type("J").Idle(1'000).Type(" ");
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(pc.gamesRun, 2);
    // Saved after the first game, untouched by the end after the second.
    EXPECT_TRUE(RecordFileIs(Records(
        {ScoreEntry("B", kToday, "000500"), ScoreEntry("A", kToday, "000100"), kFreePlace,
         kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace, kFreePlace})));
    EXPECT_EQ(Count("peek"), 1) << "nothing of the launcher ran after the second game";
    EXPECT_EQ(ScreenAt("failure").line(1), "Program file not found");
    EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
}

TEST_F(PlayCycleTest, AProgramLeftResidentInTheWindowKeepsItsMemoryInTheNextCycle) {
    const std::uint32_t window = pc.OccupiedEnd() + 48'253;
    // Halfway into the 20,000 bytes of the window, so clearing it from its start would run into
    // the resident program unless it stops at memory the launcher does not hold.
    const std::uint32_t resident = window + 10'000;
    int game = 0;
    pc.game = [&](sim::ChildContext& child) {
        if (++game == 1) {
            pc.residentProgramAt = resident;
            std::fill_n(child.memory + resident, 64, 0xEE);
        } else {
            // The window was cleared as far as the launcher holds it.
            EXPECT_EQ(child.memory[window], 0);
            // All 64 marker bytes must survive, which shows that clearing the window before the
            // second game stopped short of them.
            EXPECT_EQ(std::count(child.memory + resident, child.memory + resident + 64, 0xEE), 64);
        }
    };
    // Neither game leaves a score, so no name is asked for and the first key already answers the
    // replay question.
    PlayerInputs(pc, 300).Type("J").Idle(300).Type("n");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(game, 2);
}

TEST_F(PlayCycleTest, MachineWithoutVgaGetsOnlyTheVgaMessageAndTheMouseIsNeverCalled) {
    pc.adapter = sim::DisplayAdapter::Cga();
    // With both parts missing, the order of the checks shows: the display comes first and ends the
    // run before the mouse is touched.
    pc.mouse.installed = false;
    EXPECT_EQ(Run(), 0);

    EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup);
    EXPECT_EQ(pc.screen.line(1), "VGA-Karte wird ben\x94tigt !");  // ö
    EXPECT_EQ(pc.screen.colour(1, 1), 7);
    EXPECT_EQ(pc.screen.line(2), "");
    EXPECT_EQ(pc.mouse.calls, 0u);
    EXPECT_EQ(pc.gamesRun, 0);
    EXPECT_FALSE(pc.RecordFileExists());
}

TEST_F(PlayCycleTest, TheLowestClassTakenIsAVgaInMonochromeAddressing) {
    struct Case {
        const char* name;
        sim::DisplayAdapter adapter;
        bool taken;
    } const cases[] = {
        {"an EGA in colour mode", sim::DisplayAdapter::Ega(false, 0x02), false},
        {"a VGA in monochrome addressing", sim::DisplayAdapter::Vga(true, true), true},
    };
    for (const Case& c : cases) {
        pc.Reset();
        pc.adapter = c.adapter;
        // Past the display check, the missing mouse ends the run.
        pc.mouse.installed = false;
        run = launcher::RunValues{};
        EXPECT_EQ(Run(), 0) << c.name;
        EXPECT_EQ(pc.screen.line(1), c.taken ? "Die Katze hat wohl die Maus gefressen, oder?"
                                             : "VGA-Karte wird ben\x94tigt !")  // ö
            << c.name;
    }
}

TEST_F(PlayCycleTest, MachineWithoutAMouseDriverGetsTheCatMessage) {
    struct Case {
        const char* name;
        bool installed;
        std::uint16_t resetAnswer;
    } const cases[] = {
        {"no driver vector", false, 0xFFFF},
        {"a driver that does not answer the reset", true, 0x0000},
        {"a driver answering other than FFFFh", true, 0x00FF},
    };
    for (const Case& c : cases) {
        pc.Reset();
        pc.mouse.installed = c.installed;
        pc.mouse.resetAnswer = c.resetAnswer;
        run = launcher::RunValues{};
        state = std::make_unique<launcher::LauncherState>();
        EXPECT_EQ(Run(), 0) << c.name;
        EXPECT_EQ(pc.screen.mode, sim::ScreenMode::Startup) << c.name;
        EXPECT_EQ(pc.screen.line(1), "Die Katze hat wohl die Maus gefressen, oder?") << c.name;
        EXPECT_EQ(pc.screen.colour(1, 1), 7) << c.name;
        // The mouse is checked before the first game, so a machine without one never gets as far
        // as starting it.
        EXPECT_EQ(pc.gamesRun, 0) << c.name;
    }
}

}  // namespace
