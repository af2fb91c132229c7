// Whatever the game leaves in the 20,000 bytes of the score window, the
// hand-over reads nothing outside the window and gives the six digits
// behind the first marker whose digit bytes lie inside the window and are
// all values 0 to 9, or six zeros when there is no such marker: never
// anything but six digits.
//
// Input: a word that moves the launcher's end of memory (so the window
// starts at every offset within a paragraph), a word that places a marker
// (0: none; beyond the window: cut off at its end), six digit bytes behind
// that marker, then the window's bytes from its first position on (the rest
// stays 0).
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string_view>

#include "launcher/score_handover.h"
#include "platform/console.h"
#include "platform/dos_services.h"
#include "tests/fuzz/fresh_machine.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr std::uint32_t kWindowLength = 20'000;
constexpr std::uint32_t kWindowAboveBase = 48'253;  // the window's first byte
constexpr std::uint32_t kDigitDistance = 7'695;     // marker's first byte to the first digit
constexpr std::string_view kMarker = "BWAWA";
constexpr std::uint32_t kTop = 655'360;  // of conventional memory

using Window = std::array<std::uint8_t, kWindowLength>;

// Writes the bytes from window position `position` (from 1) on, as far as
// the window reaches.
void Put(Window& window, std::uint32_t position, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && position + i <= kWindowLength; ++i) {
        window[position + i - 1] = static_cast<std::uint8_t>(bytes[i]);
    }
}

// The six characters the hand-over must give for this window.
std::array<char, 6> ExpectedScore(const Window& window) {
    std::array<char, 6> score;
    score.fill('0');
    for (std::uint32_t at = 0; at + kMarker.size() <= kWindowLength; ++at) {
        if (std::memcmp(&window[at], kMarker.data(), kMarker.size()) != 0) continue;
        if (at + kDigitDistance + score.size() > kWindowLength) break;
        const std::uint8_t* digits = &window[at + kDigitDistance];
        if (std::any_of(digits, digits + score.size(), [](std::uint8_t b) { return b > 9; })) {
            continue;
        }
        for (std::size_t l = 0; l < score.size(); ++l)
            score[l] = static_cast<char>(digits[l] + '0');
        break;
    }
    return score;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint16_t shift = input.Word();
    const std::uint32_t markerAt = input.Word();
    std::array<char, 6> digits;
    for (char& digit : digits) digit = static_cast<char>(input.Byte());
    static auto window = std::make_unique<Window>();
    window->fill(0);
    const std::string_view contents = input.Rest();
    Put(*window, 1, contents.substr(0, kWindowLength));
    if (markerAt != 0) {
        Put(*window, markerAt, kMarker);
        Put(*window, markerAt + kDigitDistance, {digits.data(), digits.size()});
    }

    FreshMachine machine;
    sim::Pc& pc = machine.pc;
    // Odd steps, so the window's offset takes every value within a
    // paragraph, and the launcher's end goes up to near 640 KiB.
    pc.launcherOccupied = 0x4000 + 9u * shift;
    // Whatever it reads back after the game lies below 640 KiB, or it
    // could not have been loaded.
    const std::uint32_t blockEnd = (pc.OccupiedEnd() + 15) / 16 * 16;
    pc.launcherTransient = std::min(pc.launcherTransient, kTop - std::min(blockEnd, kTop));
    const std::int32_t scanBase = launcher::ComputeScanBase();
    const std::uint32_t first = static_cast<std::uint32_t>(scanBase) + kWindowAboveBase;
    pc.game = [first](sim::ChildContext& child) {
        std::copy(window->begin(), window->end(), child.memory + first);
    };

    platform::SetTextMode();
    launcher::FillScoreWindow(scanBase, 0);
    platform::RunProgram("fruxolin.exe", {});
    pc.peekRange = sim::Pc::AddressRange{first, first + kWindowLength - 1};

    const launcher::ScoreText scoreText = launcher::ScoreHandOver(scanBase);
    Require(scoreText == ExpectedScore(*window), "the digits behind the first marker with digits");
    Require(std::all_of(scoreText.begin(), scoreText.end(),
                        [](char c) { return c >= '0' && c <= '9'; }),
            "nothing but digits");
    Require(pc.offScreenWrites == 0, "nothing is drawn off the screen");
    return 0;
}
