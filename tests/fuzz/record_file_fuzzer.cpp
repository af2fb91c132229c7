// Whatever FRUXOLIN.HIG holds and whatever six digit bytes the game
// leaves (no score unless they are all values 0 to 9), a whole play cycle
// ends normally, draws only on the screen, and leaves the file with the ten
// places that the ranking gives and every byte after them as it was.
//
// Input: six digit bytes, the name's length and its characters (each byte
// picks one of the keyboard's name characters), then the file's bytes (none:
// no file).
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "launcher/name_entry.h"
#include "launcher/play_cycle.h"
#include "platform/sim/simulated_pc.h"
#include "tests/fuzz/fresh_machine.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/launcher_run.h"
#include "tests/support/player_inputs.h"

namespace {

constexpr std::size_t kRecord = 40;
constexpr std::size_t kPlaces = 10;
constexpr std::size_t kListBytes = kRecord * kPlaces;
constexpr std::size_t kLongestName = 21;
constexpr std::size_t kStoredName = 18;

// The number a score field stands for: blanks, tabs and line ends do not
// count wherever they stand, a sign may lead, the first other character
// ends the number.
long Value(std::string_view field) {
    std::string kept;
    for (char c : field) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') kept += c;
    }
    const bool negative = !kept.empty() && kept[0] == '-';
    const std::size_t digits = !kept.empty() && (kept[0] == '-' || kept[0] == '+') ? 1 : 0;
    if (digits >= kept.size() || kept[digits] < '0' || kept[digits] > '9') return 0;
    long value = 0;
    std::from_chars(kept.data() + digits, kept.data() + kept.size(), value);
    return negative ? -value : value;
}

std::string ScoreOf(std::string_view record) {
    return std::string(record.substr(34, 6));
}

// The ten places as the launcher loads them: the file's first records,
// then free places.
std::array<std::string, kPlaces> PlacesOf(std::string_view file) {
    std::array<std::string, kPlaces> places;
    for (std::size_t i = 0; i < kPlaces; ++i) {
        const std::size_t start = i * kRecord;
        places[i] = start + kRecord <= file.size() ? std::string(file.substr(start, kRecord))
                                                   : std::string(kRecord, ' ');
    }
    return places;
}

// 0 when the score takes no place.
std::size_t PlaceFor(const std::string& score, const std::array<std::string, kPlaces>& places) {
    const long value = Value(score);
    if (value <= 0) return 0;
    for (std::size_t i = 0; i < kPlaces; ++i) {
        if (value >= Value(ScoreOf(places[i]))) return i + 1;
    }
    return 0;
}

std::string TwoDigits(unsigned value) {
    char text[3];
    std::snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

// The entry stored at `clock`, the time of day in hundredths.
std::string Entry(std::string_view name, const sim::Pc& pc, std::uint32_t clock,
                  const std::string& score) {
    const std::size_t first = name.find_first_not_of(' ');
    std::string stored(first == std::string_view::npos ? "" : name.substr(first));
    stored.resize(kStoredName, ' ');
    const unsigned seconds = (clock + 50) / 100 % 86'400;
    return stored + " " + TwoDigits(pc.day) + "." + TwoDigits(pc.month) + "." + TwoDigits(pc.year) +
           " " + TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + " " + score;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    std::array<std::uint8_t, 6> digits;
    std::string score;
    for (std::uint8_t& digit : digits) {
        digit = input.Byte();
        score += static_cast<char>(digit + '0');
    }
    // A byte that is no digit value makes the marker no hand-over.
    if (std::any_of(digits.begin(), digits.end(), [](std::uint8_t b) { return b > 9; })) {
        score = "000000";
    }
    std::string name(input.Byte() % (kLongestName + 1), ' ');
    for (char& c : name) c = launcher::KeyAlphabet[input.Byte() % launcher::KeyAlphabet.size()];
    const std::string file(input.Rest());

    FreshMachine machine;
    sim::Pc& pc = machine.pc;
    if (!file.empty()) pc.WriteRecordFile(file);
    pc.game = sim::GameLeavingBytesAt(1, digits);

    std::array<std::string, kPlaces> places = PlacesOf(file);
    const std::size_t place = PlaceFor(score, places);
    PlayerInputs player(pc, 300);
    if (place != 0) player.Type(name).Type("\r");
    player.Type("N");
    pc.deadline = player.Next() - pc.clock + 1'000;

    static launcher::RunValues run;
    static auto state = std::make_unique<launcher::LauncherState>();
    run = launcher::RunValues{};
    *state = launcher::LauncherState{};
    Require(tests::RunLauncherToEnd(run, *state) == 0, "the run ends normally");
    Require(pc.offScreenWrites == 0, "nothing is drawn off the screen");
    Require(!pc.RecordFileOpen(), "the file is closed");

    const sim::Snapshot* stored = pc.FindSnapshot("clear");
    Require((stored != nullptr) == (place != 0), "a name is asked for only when the score ranks");
    if (place != 0) {
        for (std::size_t i = kPlaces - 1; i >= place; --i) places[i] = places[i - 1];
        places[place - 1] = Entry(name, pc, stored->clock, score);
    }
    const std::string saved = pc.ReadRecordFile();
    Require(saved.size() == std::max(file.size(), kListBytes), "the file is never shortened");
    for (std::size_t i = 0; i < kPlaces; ++i) {
        Require(saved.compare(i * kRecord, kRecord, places[i]) == 0, "each place as ranked");
    }
    Require(
        saved.compare(kListBytes, std::string::npos, file, std::min(file.size(), kListBytes)) == 0,
        "the bytes after the tenth record are untouched");
    return 0;
}
