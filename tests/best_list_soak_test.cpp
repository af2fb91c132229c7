// A thousand games in a row with random scores, names and answers, the
// best-list file checked before every game against a list of the ten best
// kept here on the side: whatever happens, the file holds exactly that list.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "launcher/play_cycle.h"
#include "tests/support/launcher_fixture.h"
#include "tests/support/launcher_run.h"
#include "tests/support/player_inputs.h"
#include "tests/support/simulated_pc_fixture.h"

namespace {

constexpr int kGames = 1'000;
constexpr std::size_t kPlaces = 10;
constexpr std::size_t kRecord = 40;
constexpr std::size_t kLongestName = 21;
// Letters, umlauts, signs and the blank, so names start and end with blanks.
constexpr std::string_view kNameLetters = "AZaz\x8E\x99\x9A\x84\x94\x81.,-/* ";

struct Entry {
    std::string name;
    std::string stamp;  // dd.mm.yy hh:mm
    std::uint32_t score;
};

// The ten best as a player would keep them on paper: a new score goes above
// every one it equals or beats, the eleventh falls off, nothing scores 0.
class TenBest {
public:
    bool Takes(std::uint32_t score) const {
        return score > 0 && (entries_.size() < kPlaces || score >= entries_.back().score);
    }

    void Add(const Entry& entry) {
        auto place = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const Entry& kept) { return entry.score >= kept.score; });
        entries_.insert(place, entry);
        if (entries_.size() > kPlaces) entries_.pop_back();
    }

    // The file after a save: ten records, free places blank.
    std::string File() const {
        std::string file;
        for (const Entry& entry : entries_) {
            const std::string_view name =
                std::string_view(entry.name)
                    .substr(std::min(entry.name.find_first_not_of(' '), entry.name.size()));
            char score[12];
            std::snprintf(score, sizeof score, "%06u", entry.score);
            file += ScoreEntry(name, entry.stamp, score);
        }
        file.resize(kPlaces * kRecord, ' ');
        return file;
    }

private:
    std::vector<Entry> entries_;  // best first
};

// The stamp an entry stored at `clock` gets, with the date of the machine.
std::string Stamp(const sim::Pc& pc, std::uint32_t clock) {
    const std::uint32_t seconds = (clock + 50) / 100;
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "%02d.%02d.%02d %02u:%02u", pc.day, pc.month, pc.year % 100,
                  seconds / 3600 % 24, seconds / 60 % 60);
    return stamp;
}

class BestListSoakTest : public SimulatedPcTest {
protected:
    // Runs at the head of every cycle, where the game would: checks what
    // the last cycle saved, then plays this one's game and its player.
    void PlayGame(sim::ChildContext& child) {
        ++game_;
        TakeStoredEntry();
        if (!HasFailure()) {
            // No file before the first game; ten records after every save.
            EXPECT_TRUE(RecordFileIs(game_ == 1 ? "" : list_.File())) << "before game " << game_;
        }

        // Tens, so equal scores are common; the range grows, so new scores
        // keep reaching the list (about one game in four).
        const std::uint32_t score = static_cast<std::uint32_t>(random_() % (10 + game_) * 10);
        sim::GameLeavingScore(score)(child);
        PlayerInputs player(pc);
        if (list_.Takes(score)) {
            std::string name(random_() % (kLongestName + 1), ' ');
            for (char& c : name) c = kNameLetters[random_() % kNameLetters.size()];
            player.Type(name).Type("\r");
            pending_ = Entry{name, "", score};
        }
        player.Type(game_ < kGames ? "J" : "N");
        // A cycle that waits for more than it was given ends the run at once.
        pc.deadline = pc.elapsed + (player.Next() - pc.clock) + 1'000;
    }

    // An entry is stamped when it is stored, right as the name panel is
    // cleared away.
    void TakeStoredEntry() {
        const sim::Snapshot* stored = pc.FindSnapshot("clear");
        // After the first fault only the game goes on, so it is reported once.
        if (!HasFailure()) {
            EXPECT_EQ(stored != nullptr, pending_.has_value())
                << "game " << game_ - 1 << " asks for a name exactly when its score ranks";
        }
        if (stored != nullptr && pending_) {
            pending_->stamp = Stamp(pc, stored->clock);
            list_.Add(*pending_);
        }
        pending_.reset();
        pc.snapshots.clear();
    }

    std::mt19937 random_{20'261'212};
    int game_ = 0;
    TenBest list_;
    std::optional<Entry> pending_;
};

TEST_F(BestListSoakTest, AThousandGamesKeepTheFileEqualToTheTenBest) {
    pc.game = [this](sim::ChildContext& child) { PlayGame(child); };
    launcher::RunValues run;
    auto state = std::make_unique<launcher::LauncherState>();
    EXPECT_EQ(tests::RunLauncherToEnd(run, *state), 0);

    EXPECT_EQ(pc.gamesRun, kGames);
    TakeStoredEntry();
    EXPECT_TRUE(RecordFileIs(list_.File())) << "after the last game";
}

}  // namespace
