// The simulated PC behind the platform headers, and its controls for tests.
//
// Tests drive it as a player would: keys and mouse states scheduled at
// clock times, a game program modelled as a function that writes into the
// memory it is loaded into, and a disk of folders kept in memory,
// with its faults and power cuts. They look at what a player would see:
// screen cells, colours, file bytes.
//
// The clock advances by one hundredth on every clock read, key poll and
// mouse driver call, so every busy wait ends deterministically. A run that
// passes its deadline without ending throws Stuck.
//
// Whatever the launcher could only do by mistake (filling memory below its
// own PSP, reading an unknown port, calling a missing mouse driver or an
// unknown driver function, misusing the record file) throws
// std::logic_error, so a test sees the fault where it happens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hand_over/contract.h"
#include "platform/console.h"

namespace sim {

enum class ScreenMode { Startup, Text, Graphics };

struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t colour = 7;
    bool operator==(const Cell&) const = default;
};

// Up to 30 rows of 80 columns; text modes use the first 25.
struct Screen {
    ScreenMode mode = ScreenMode::Startup;
    int rows = 25;
    std::array<std::array<Cell, 80>, 30> cells{};

    const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }
    // The characters of `length` cells from (row, column).
    std::string text(int row, int column, int length) const;
    // The whole row, trailing blanks removed.
    std::string line(int row) const;
    std::uint8_t colour(int row, int column) const { return at(row, column).colour; }
};

// A copy of the screen taken at a moment a test cannot stop at: "mode"
// before every mode set (EndProgram's return to the startup mode included),
// "clear" before ClearScreen, "run" when RunProgram starts, "peek" at the
// first PeekByte or FindInMemory after each RunProgram, "end" when EndProgram
// has restored the screen, "failure" when a failure report waits for its
// key.
struct Snapshot {
    std::string event;
    std::uint32_t clock = 0;
    Screen screen;
};

// What the display adapter answers to the four queries of the display
// classification. Presets below model real hardware.
//
// Port 3BAh is the only port there is. With statusBit7Toggles, read k of it
// (counted from 1 since the adapter was set) has bit 7 equal to
// ((k - 1) / toggleAfterReads) mod 2: reads 1 to toggleAfterReads give 0,
// so read toggleAfterReads + 1 is the first whose bit 7 differs from the
// first read's. Without it bit 7 is always 0.
struct DisplayAdapter {
    std::uint8_t crtcByte = 0xD4;        // 0040h:0063h; B4h = monochrome addressing
    bool statusBit7Toggles = false;      // port 3BAh bit 7 (Hercules retrace)
    std::uint32_t toggleAfterReads = 1;  // reads of port 3BAh before bit 7 first changes
    bool answersDisplayCombination = false;
    std::uint8_t activeDisplayCode = 0;  // BL of INT 10h AX=1A00h
    bool answersEgaInformation = false;
    std::uint8_t egaMonochrome = 0;  // BH of INT 10h AH=12h BL=10h
    std::uint8_t egaSwitches = 0;    // CL of the same

    std::uint32_t videoBiosCalls = 0;  // CallVideoBios calls of any function
    std::uint32_t portReads = 0;       // reads of port 3BAh
    std::uint32_t biosDataReads = 0;   // BiosDataByte reads of any offset

    static DisplayAdapter Mda();
    static DisplayAdapter Hercules();
    static DisplayAdapter Cga();
    static DisplayAdapter Ega(bool monochrome, std::uint8_t switches);
    static DisplayAdapter Vga(bool analogColourDisplay, bool monochromeAddressing);
    static DisplayAdapter Mcga(bool analogColourDisplay);
};

// A Microsoft-compatible mouse driver: functions 0, 1, 3, 4, 5, 7, 8, 9, 0Ch,
// 0Fh, 1Ah, 20h and 21h (the software reset, unless answersSoftwareReset is
// false, when it answers nothing, as older drivers do). The physical mouse
// (MoveMouse, Click) sets the pointer absolutely, as a host pointer does,
// brought inside the window.
//
// Like a real driver it counts the presses of each button as they happen,
// however short: function 5 reports the count since its last call for that
// button and where the pointer stood at the last of them, and starts the
// count again from 0. A reset forgets the counts.
//
// At every event whose bit is in eventMask (bit 0 a move, bits 1 to 6 the
// left, right and middle button going down and up) it calls the event
// handler (function 0Ch), as the interrupts are called (Pc::memory).
struct MouseDriver {
    bool installed = true;  // false: vector offset of INT 33h is 0
    std::uint16_t vectorSegment = 0xC800;
    std::uint16_t resetAnswer = 0xFFFF;
    std::uint16_t extraButtonBits = 0;  // reported above bit 2 in BX by function 3

    int x = 320, y = 240;  // pointer, clamped to the window
    int buttons = 0;
    // Left, right, middle: presses since function 5 last asked, and where
    // the last one was.
    std::array<int, 3> presses{};
    std::array<int, 3> pressX{}, pressY{};
    int minX = 0, maxX = 639, minY = 0, maxY = 479;
    int ratioX = 8, ratioY = 16;
    // The pointer shows at 0. A reset makes it 1, function 1 lowers it
    // down to 0; a game that hid the pointer n times more leaves it n + 1.
    int hideCount = 1;
    bool Visible() const { return hideCount == 0; }
    int sensitivity = 50;  // function 1Ah's, across; no reset changes it
    bool enabled = true;   // function 1Fh switches the driver off, 20h on again
    bool answersSoftwareReset = true;
    int hotX = 0, hotY = 0;
    std::array<std::uint8_t, 64> masks{};
    bool shapeSet = false;
    std::uint16_t eventMask = 0;
    std::uint32_t eventHandler = 0;  // linear address
    std::uint32_t calls = 0;         // driver calls made, of any function
};

// The platform's file calls by kind, for a fault that strikes one kind.
enum class FileCall {
    FindName,
    Open,
    Create,
    Read,
    Write,
    Seek,
    Commit,
    Close,
    Rename,
    Delete,
    FlushBuffers,
    FreeSpace,
    Folder,  // asking for the current folder or changing it
};

// A file of the simulated disk.
//
// DOS keeps written data in its buffers (and a disk cache in its own) for
// a while: `bytes` is what DOS reads back, `onDisk` what has reached the
// disk, which a write does at the Commit or Close of its handle or at a
// FlushBuffers. Directory changes (a new file, a rename, a delete, an
// emptied file) reach it with their call.
struct DiskFile {
    std::string bytes;
    std::string onDisk;
    bool readOnly = false;   // refuses opening for writing, emptying and deleting
    bool directory = false;  // a subdirectory of that name: cannot be opened
};

// Faults of the disk that tests cannot provoke for real. The failures they
// cause end the run through the shared failure report, whose key wait
// needs a key scheduled after the report is shown, or the run ends Stuck.
struct DiskFaults {
    bool cannotCreate = false;   // no new file: "path not found"
    bool directoryFull = false;  // no new file: "access denied", as DOS answers then
    std::optional<std::uint32_t> diskFreeBytes;  // bytes files may still grow by; a
                                                 // write takes what fits, deletes give back;
                                                 // the free-space call counts clusters of
                                                 // 512 bytes of it
    // Like DOSBox on a full disk image: a write that does not fit reports
    // its whole count and gives the file its whole length, but what did not
    // fit reads back as zeros.
    bool writesClaimSuccess = false;
    // Every file call of that kind meets a critical error with the device's
    // code (INT 24h's DI). With the launcher's handler in force the call
    // fails with it; without, DOS's own prompt would take over the screen,
    // and the call throws std::logic_error.
    struct CriticalError {
        FileCall call;
        std::uint8_t code;
    };
    std::optional<CriticalError> criticalError;
    // The power goes right after this file call (counted from 1 since
    // switching on, as Pc::fileCalls counts): the call throws PowerCut, and
    // of every file what has not reached the disk is lost, or with
    // unflushedWritesLand reaches it after all (the two ends of what DOS's
    // buffers may have written).
    std::optional<std::uint32_t> powerCutAfterCall;
    bool unflushedWritesLand = false;
};

// The game program the launcher runs. It is given the memory it was loaded
// into: `loadAddress` is the linear address of its program segment prefix.
struct ChildContext {
    std::uint32_t loadAddress = 0;
    std::uint32_t launcherBlockEnd = 0;  // linear end of the shrunken launcher block
    std::uint8_t* memory = nullptr;      // the whole of conventional memory
};
using ChildProgram = std::function<void(ChildContext&)>;

// What the launcher finds when it reads itself back from its program file
// after a child: the file as it was loaded from, or one that a child (or
// the player) deleted or renamed, that cannot be read, that another
// program of the same length replaced, that was cut short, or one still
// whole whose read ends early without an error (a medium taken away).
enum class ProgramFile { Intact, Missing, Unreadable, Changed, Short, ReadEndsEarly };

// Children for tests. The first leaves `score` as the hand-over asks, with
// the marker in the middle of the accepted range, where that lies in its
// own memory (as FRUXOLIN does; else it leaves nothing).
ChildProgram GameLeavingScore(std::uint32_t score);
ChildProgram GameLeavingNothing();
// Leaves the marker and the six digit bytes at window position `markerPos`
// (1-based, as the launcher counts the window it copies).
ChildProgram GameLeavingBytesAt(int markerPos, std::array<std::uint8_t, 6> digits);

class Pc {
public:
    // Back to a machine just switched on: a VGA colour adapter, a mouse
    // driver, 12-12-2026 10:00:00, a startup text screen showing
    // "C:\>TESSMORA" in colour 7, an empty disk, the game missing.
    void Reset();

    // --- inputs, scheduled at clock times ---
    // Times are hundredths since today's midnight: a time already passed is
    // due at once, 8,640,000 and more fall on the next day. Schedule after
    // SetClock: inputs keep their distance in elapsed time, whatever the
    // clock is set to later.
    //
    // Ordinary keys, `apart` hundredths from one to the next.
    //
    // Keys come due into the keyboard BIOS's buffer, which holds 15: a key
    // that comes while 15 wait unread is lost, as on a real PC.
    void TypeKeys(std::uint32_t at, std::string_view bytes, std::uint32_t apart = 1);
    void PressExtendedKey(std::uint32_t at, std::uint8_t scanCode);
    // The pointer to (x, y) with exactly these buttons down: a button bit
    // that was clear is a press, one that was set and is clear a release.
    void MoveMouse(std::uint32_t at, int x, int y, int buttons);
    // Button down at `at` over (x, y), up again `holdFor` hundredths later
    // (0: within the same hundredth, too short for function 3 to see).
    void Click(std::uint32_t at, int x, int y, std::uint32_t holdFor = 5, int button = 1);

    // --- the machine ---
    DisplayAdapter adapter;
    MouseDriver mouse;
    std::uint8_t dosMajorVersion = 6;
    // The command interpreter COMSPEC names, of the kinds measured, by what
    // it does to the memory above the launcher's block end E while it runs
    // a command for the launcher ("/C ..."):
    enum class Interpreter {
        // Outside conventional memory, as DOSBox's shell: above E only DOS's
        // bookkeeping; the game's PSP 1,344 bytes above E.
        OutsideMemory,
        // MS-DOS's COMMAND.COM: its PSP at E + 144 and its file, 37,557
        // bytes, after it; 4 bytes pushed at the top of its 64 KiB, where
        // its stack starts (OpenDOS's pushes as many there); it keeps a
        // resident part of 5,696 bytes and moves its transient part
        // (28,032 bytes) to the top of memory; the game's PSP at E + 6,160.
        SmallResident,
        // FreeCOM without XMS: its second copy, 76,816 bytes, whole from
        // E + 160; the game's PSP right above it, at E + 76,976.
        LoadedWhole,
        // FreeCOM with XMS: loaded whole like that, it keeps a stub of
        // 2,928 bytes, the game's PSP at E + 3,168; when the game has
        // ended it copies its image back over E + 3,168 to E + 83,029.
        SwappedBack,
    };
    Interpreter interpreter = Interpreter::OutsideMemory;
    int interpreterRuns = 0;  // with a game or alone
    // The launcher holds conventional memory from its PSP up to 655,360, or
    // up to interpreterAtTop bytes below it: the command interpreter that
    // started it may keep part of itself at the top of memory, as FreeCOM
    // keeps 24,096 bytes. It occupies launcherOccupied bytes from its PSP
    // while a child runs (its resident part), and launcherTransient bytes
    // more at all other times (its code, texts, buffers and stack), which
    // the child may overwrite and which are read back from the program
    // file after it. Both start as large as the DOS build's linker lets
    // them be: 1,024 bytes of resident part (its RESIDENT_LIMIT), and a
    // transient part that ends where the score window begins, less the 15
    // bytes by which the block end, rounded up to a paragraph, may lie
    // above an occupied end that a test puts off the paragraph grid.
    std::uint16_t launcherSegment = 0x0800;  // the launcher's PSP
    std::uint32_t launcherOccupied = 1'024;
    std::uint32_t launcherTransient =
        hand_over::kWindowAboveBase - (hand_over::kParagraphBytes - 1);
    std::uint32_t interpreterAtTop = 0;
    // Where the launcher's occupied memory ends while a child runs:
    // KeptMemoryEnd(). launcherOccupied need not be whole paragraphs, so
    // that a test can place it anywhere within one.
    std::uint32_t OccupiedEnd() const { return launcherSegment * 16u + launcherOccupied; }
    std::vector<std::uint8_t> memory;  // 1 MiB + 64 KiB, addressed linearly
    // Its first 1,024 bytes are the interrupt vectors, offset and segment a
    // vector; switched on, each points into the BIOS at F000h, and the
    // mouse driver's at its own segment. A child may change any of them.
    // The machine calls the timer's (08h, 1Ch) at every hundredth, the
    // keyboard's (09h) when a key comes, the mouse's (74h) at its events,
    // and the launcher calls 10h, 16h, 21h and 33h through their vectors.
    // Such a call, or one of the mouse driver's event handler, into the
    // memory from the launcher's PSP up to the top of the memory its block
    // may reach would run the launcher's own bytes or memory a game freed:
    // it throws std::logic_error.
    static constexpr std::uint16_t kBiosSegment = 0xF000;
    void SetVector(std::uint8_t vector, std::uint16_t segment, std::uint16_t offset);
    std::uint32_t VectorAddress(std::uint8_t vector) const;  // linear
    // When set, a PeekByte, FindInMemory or CountBytes outside these linear addresses (both
    // included) throws std::logic_error: a test can hold the launcher to a
    // window.
    struct AddressRange {
        std::uint32_t first, last;
    };
    std::optional<AddressRange> peekRange;
    // RunProgram shrinks the block to OccupiedEnd() rounded up to a paragraph
    // (launcherBlockEnd), lets DOS write its bookkeeping (memory control
    // blocks, environment copies, the child's PSP) into the 10 KiB above it
    // and loads the child where the interpreter puts it (Interpreter), 208
    // bytes above it when it runs the game itself. A command other than
    // "fruxolin.exe", or that game missing, gets the interpreter's
    // "Illegal command: NAME." on the text screen, and no failure; run
    // itself, FreeCOM's "Bad command or filename - "NAME".", where the
    // cursor stands, and nothing else happens. RunInterpreterAlone runs the
    // interpreter in the same way, with no child. The memory RunProgram is
    // lent holds garbage from the child's start on, whatever the child
    // does: a value kept there that the launcher needs after the game is
    // lost, as a game may lose it on DOS. Afterwards every vector of
    // platform/shared/vectors_put_back.h that the child left pointing into
    // the memory it held, from launcherBlockEnd up to a program it left
    // resident, goes back to what it was before, and the mouse driver's
    // event mask to 0 (function 0Ch). Then the block grows back, up to a
    // program the child left resident, and the transient part is read back
    // from programFile: when either fails, the run ends with its message
    // (failures/reload_failures.h). Last, the DOS clock is set from the
    // real-time clock where it strayed (realTimeClock).
    ChildProgram game;             // empty: "fruxolin.exe" is missing
    bool runProgramFails = false;  // the interpreter cannot be loaded (needed only through it)
    int gamesRun = 0;              // RunProgram calls
    ProgramFile programFile = ProgramFile::Intact;
    std::string programPath = "C:\\TESSMORA.COM";  // as DOS names it to the program
    // Set by a child that stays resident: the linear address where the
    // memory it keeps begins (its memory control block).
    std::optional<std::uint32_t> residentProgramAt;

    // What the video BIOS reports of the screen: the columns of AH=0Fh and
    // the rows whose last one the byte at 0040h:0084h gives, as a program
    // run before may have left them. Unset: the current mode's 80 columns
    // and 25 or 30 rows. The cells the console writes stay 80 by 30.
    std::optional<int> biosColumns;
    std::optional<int> biosRows;

    // --- clock and date ---
    // The DOS clock's time of day, and the real-time clock's with it, as
    // DOS's TIME sets both; the date stays.
    void SetClock(std::uint32_t hundredths);
    std::uint32_t clock = 0;
    int day = 12, month = 12, year = 2026;
    // The real-time clock of an AT-class PC, or none. It keeps real time:
    // it moves on as the DOS clock does, except while a child drives the
    // timer otherwise (RunTimer). A test may set it apart from the DOS
    // clock, as a DOS date set by hand that never reached it. RunProgram
    // sets the DOS clock's parts from it after a child as
    // platform/shared/clock_agreement.h says.
    struct RealTimeClock {
        std::uint32_t clock = 0;
        int day = 12, month = 12, year = 2026;
    };
    std::optional<RealTimeClock> realTimeClock = RealTimeClock{};
    // For a child: `real` hundredths pass while the DOS clock moves on by
    // `dosClock` hundredths, as under a timer at another rate (0: its
    // interrupt masked).
    void RunTimer(std::uint32_t real, std::uint32_t dosClock);
    // Hundredths since Reset. Counted apart from the clock, which starts
    // again at 0 at midnight.
    std::uint32_t elapsed = 0;
    std::uint32_t deadline = 360'000;  // Stuck once elapsed passes it

    // --- the disk ---
    static constexpr std::string_view kRecordFileName = "FRUXOLIN.HIG";
    // The files of C:\ (the folder the launcher is started in, where the
    // game lies), by DOS name, upper case.
    std::map<std::string, DiskFile> disk;
    // The files of every other folder, by its path: "C:\\GAMES", "D:\\".
    // Drives C:, D: and Z: have a root; another folder is there once it is
    // a key here.
    std::map<std::string, std::map<std::string, DiskFile>> elsewhere;
    // DOS's current drive and each drive's current folder, "\\" or
    // "\\GAMES": names without a path are looked up there. A child shares
    // them and may change them.
    char currentDrive = 'C';
    std::map<char, std::string> currentFolders = {{'C', "\\"}, {'D', "\\"}, {'Z', "\\"}};
    DiskFaults faults;
    std::vector<FileCall> fileCalls;  // made since switching on, in order
    // The best-list file as saved long ago: on the disk.
    void WriteRecordFile(std::string_view bytes);
    std::string ReadRecordFile() const;  // "" when missing
    bool RecordFileExists() const;
    bool RecordFileOpen() const;  // some file is open
    std::vector<std::string> FileNames() const;
    // Switched on again after a power cut: as Reset, but the disk keeps
    // what the cut left on it.
    void SwitchOnAgain();

    // --- break and critical errors ---
    // Ctrl+Break: the keyboard BIOS puts a NUL key (scan code 0) into the
    // buffer, and DOS acts at its next call (DOS services of the platform:
    // the clock, the date and time, the file calls, RunProgram). With the
    // launcher's handler in force nothing more happens; otherwise DOS ends
    // the program there, and that call throws EndedByBreak.
    void PressCtrlBreak(std::uint32_t at);
    // INT 23h and 24h point at the launcher's own handlers.
    bool ownHandlers = false;

    // --- what a player sees ---
    Screen screen;
    int cursorRow = 2, cursorColumn = 1;
    std::uint8_t currentColour = 7;
    std::vector<Snapshot> snapshots;
    // Locates off the screen, and characters written past the last column,
    // which go on at the start of the next row (the last row's own start on
    // the last row), as DOS's console does.
    int offScreenWrites = 0;
    int exitCode = -1;  // set by EndProgram
    // The occurrence-th snapshot of the event, from 1; null when there is none.
    const Snapshot* FindSnapshot(std::string_view event, int occurrence = 1) const;

    // --- what a test may ask of the model's insides ---
    bool KeysToCome() const;    // keys scheduled and not yet due
    bool KeysWaiting() const;   // keys come due into the buffer and not yet read
    int KeysLost() const;       // keys that came while the buffer was full
    bool BreaksToCome() const;  // Ctrl+Breaks not yet come due
    // The console operations and mouse driver calls made since switching
    // on, in order, one line each: "SetTextMode", "SetGraphicsMode",
    // "ClearScreen", "SetColour 13", "Locate 25 60", "PrintText 25 60 \"text\""
    // (where the text starts), "PrintLine 3 1 \"text\"", and
    // "mouse 07 bx=0 cx=32 dx=584" (the function in hex, the registers it
    // was given in decimal).
    const std::vector<std::string>& Calls() const;
    // The calls after the last that equals `call`; all of them when none does.
    std::vector<std::string> CallsAfterLast(std::string_view call) const;

    // The model's own state, kept here so that Reset clears it; only the
    // parts of the simulated PC reach it.
    struct Insides;

private:
    struct ScheduledKey {
        std::uint32_t due;  // elapsed hundredths
        platform::KeyText key;
    };
    struct ScheduledMouse {
        std::uint32_t due;  // elapsed hundredths
        int x, y, buttons;
    };
    struct ScheduledBreak {
        std::uint32_t due;  // elapsed hundredths
    };
    struct OpenHandle {
        std::string folder;  // as Pc::elsewhere names it
        std::string name;
        bool forWriting;
        std::uint32_t position;
    };
    struct Model {
        std::vector<ScheduledKey> pendingKeys;      // in due order
        std::vector<ScheduledMouse> pendingMouse;   // in due order
        std::vector<platform::KeyText> keyBuffer;   // come due, not yet read: at most 15
        int keysLost = 0;                           // came while the buffer was full
        std::vector<ScheduledBreak> pendingBreaks;  // in due order
        std::map<std::uint16_t, OpenHandle> handles;
        bool childRunning = false;
        std::uint32_t launcherBlockEnd = 0;  // of the last RunProgram
        bool peekPending = false;            // no memory read since RunProgram yet
        bool failurePending = false;         // a failure report is on its way
        std::uint32_t scribbleState = 0;     // what DOS writes above the block, and the lent memory
        std::vector<std::string> calls;      // Calls()
    };
    Model model_;
};

// The one simulated PC of this process; Reset it before use.
Pc& Machine();

// Thrown by EndProgram, so a test can run the launcher's entry to its end.
struct ProgramEnded {
    int exitCode;
};
// Thrown by the file call after which the power goes (DiskFaults).
struct PowerCut {};
// Thrown by the DOS call at which DOS ends the program for a Ctrl+Break.
struct EndedByBreak {};
// Thrown when the elapsed time passes Pc::deadline: the program waits for
// input that the test did not give. `clock` is the time of day then.
struct Stuck {
    std::uint32_t clock;
};

// Runs `entry` until EndProgram; returns the exit code. Stuck propagates.
int RunToEnd(const std::function<void()>& entry);

}  // namespace sim
