#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/launcher_block.h"

namespace fruxolin {
namespace {

constexpr std::uint16_t kFirstBlock = 0x0100;

// Conventional memory with a chain of memory control blocks laid out one
// after the other from kFirstBlock, as DOS keeps them.
class MemoryChain {
public:
    // A block of `paragraphs` owned by `owner` (kOwnBlock: the program
    // whose PSP starts it) and named `name`; its PSP's parent word is
    // `parent`. Returns the block's first segment.
    static constexpr std::uint16_t kOwnBlock = 0xFFFF;
    std::uint16_t Add(std::uint16_t paragraphs, std::string_view name,
                      std::uint16_t owner = kOwnBlock, std::uint16_t parent = 0) {
        const std::uint16_t header = next_;
        const auto start = static_cast<std::uint16_t>(header + 1);
        if (last_ != 0) Byte(last_, 0) = 'M';
        Byte(header, 0) = 'Z';
        Word(header, 1, owner == kOwnBlock ? start : owner);
        Word(header, 3, paragraphs);
        for (std::size_t i = 0; i < name.size(); ++i) {
            Byte(header, static_cast<std::uint16_t>(8 + i)) = static_cast<std::uint8_t>(name[i]);
        }
        Word(start, kParentPspOffset, parent);
        last_ = header;
        next_ = static_cast<std::uint16_t>(start + paragraphs);
        return start;
    }

    void SetOwner(std::uint16_t block, std::uint16_t owner) {
        Word(static_cast<std::uint16_t>(block - 1), 1, owner);
    }
    void SetParent(std::uint16_t psp, std::uint16_t parent) { Word(psp, kParentPspOffset, parent); }

    std::uint8_t& Byte(std::uint16_t segment, std::uint16_t offset) {
        return memory_[std::uint32_t{segment} * 16 + offset];
    }
    void Word(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
        Byte(segment, offset) = static_cast<std::uint8_t>(value);
        Byte(segment, static_cast<std::uint16_t>(offset + 1)) =
            static_cast<std::uint8_t>(value >> 8);
    }

    auto Peek() const {
        return [this](std::uint16_t segment, std::uint16_t offset) {
            return memory_.at(std::uint32_t{segment} * 16 + offset);
        };
    }

private:
    std::vector<std::uint8_t> memory_ = std::vector<std::uint8_t>(0x11'0000, 0);
    std::uint16_t next_ = kFirstBlock;
    std::uint16_t last_ = 0;
};

// The launcher as FreeCOM runs it: every FreeCOM PSP names itself its own
// parent, so only the names of the blocks lead to the launcher.
TEST(LauncherBlockTest, FoundByItsNameWhenTheInterpreterIsItsOwnParent) {
    MemoryChain chain;
    const std::uint16_t shell = chain.Add(0x1380, "COMMAND");
    chain.SetParent(shell, shell);
    const std::uint16_t environment = chain.Add(0x0024, "TESSMORA");
    const std::uint16_t launcher = chain.Add(0x0064, "TESSMORA", MemoryChain::kOwnBlock, shell);
    chain.SetOwner(environment, launcher);
    const std::uint16_t child = chain.Add(0x1380, "COMMAND");
    chain.SetParent(child, child);
    const std::uint16_t game = chain.Add(0x7000, "FRUXOLIN", MemoryChain::kOwnBlock, child);

    const MemoryBlock found = FindLauncherBlock(game, 7, kFirstBlock, chain.Peek());
    EXPECT_EQ(found.segment, launcher);
    EXPECT_EQ(found.bytes, 0x640u);
    // What the parent words alone would have given.
    EXPECT_EQ(LauncherBlock(game, [&](std::uint16_t s,
                                      std::uint16_t o) { return PeekWordOf(chain.Peek(), s, o); })
                  .segment,
              child);
}

TEST(LauncherBlockTest, FoundByItsNameAlsoWhenItRanTheGameItself) {
    MemoryChain chain;
    const std::uint16_t shell = chain.Add(0x1380, "COMMAND");
    const std::uint16_t launcher = chain.Add(0x0064, "TESSMORA", MemoryChain::kOwnBlock, shell);
    chain.Add(0x0022, "", launcher);  // the game's environment
    const std::uint16_t game = chain.Add(0x7000, "FRUXOLIN", MemoryChain::kOwnBlock, launcher);

    EXPECT_EQ(FindLauncherBlock(game, 5, kFirstBlock, chain.Peek()).segment, launcher);
}

// Blocks that carry the name but are not the launcher's own, or names that
// only begin like it, are passed by; of two launchers below the game the
// nearer one started it.
TEST(LauncherBlockTest, OnlyAProgramsOwnBlockOfExactlyThatNameCounts) {
    MemoryChain chain;
    const std::uint16_t outer = chain.Add(0x0064, "TESSMORA");
    const std::uint16_t inner = chain.Add(0x0064, "TESSMORA");
    chain.Add(0x0030, "TESSMORA", inner);  // owned by another block's program
    chain.Add(0x0030, "TESSMOR");          // a shorter name
    chain.Add(0x0030, "tessmora");         // not as DOS writes it
    chain.Add(0x0040, "TESSMORX");
    const std::uint16_t game = chain.Add(0x7000, "FRUXOLIN");
    chain.Add(0x0064, "TESSMORA");  // above the game: not what loaded it

    EXPECT_EQ(NamedLauncherBlock(kFirstBlock, game, chain.Peek()).segment, inner);
    EXPECT_EQ(NamedLauncherBlock(kFirstBlock, inner, chain.Peek()).segment, outer);
}

// Before DOS 4 the names are not there; and a launcher renamed, or a chain
// broken off before its block, leave the parent of the game's parent, or,
// where the interpreter names itself its parent (as MS-DOS 4.00's
// COMMAND.COM does while it runs), the block below the interpreter's own
// and its environment's.
TEST(LauncherBlockTest, ThePspChainServesWhereNoNameFindsIt) {
    struct Case {
        const char* what;
        std::uint8_t dosMajorVersion;
        std::string_view launcherName;
        // Bytes that read "TESSMORA" where DOS 4 puts names, in the block
        // of another program.
        bool strayName;
        bool chainBroken;
        bool interpreterItsOwnParent;
    };
    for (const Case& c : {
             Case{"DOS 3", 3, "", true, false, false},
             Case{"renamed", 6, "LAUNCHER", false, false, false},
             Case{"broken chain", 6, "TESSMORA", false, true, false},
             Case{"DOS 3, the interpreter its own parent", 3, "", true, false, true},
             Case{"renamed, the interpreter its own parent", 6, "LAUNCHER", false, false, true},
         }) {
        MemoryChain chain;
        const std::uint16_t shell = chain.Add(0x1380, "COMMAND");
        const std::uint16_t damaged = chain.Add(0x0010, "");
        const std::uint16_t launcher =
            chain.Add(0x0064, c.launcherName, MemoryChain::kOwnBlock, shell);
        const std::uint16_t childEnvironment = chain.Add(0x0007, "");
        const std::uint16_t child = chain.Add(0x0164, "", MemoryChain::kOwnBlock, launcher);
        chain.SetOwner(childEnvironment, child);
        if (c.interpreterItsOwnParent) chain.SetParent(child, child);
        chain.Add(0x0040, c.strayName ? "TESSMORA" : "", MemoryChain::kOwnBlock, child);
        const std::uint16_t game = chain.Add(0x7000, "", MemoryChain::kOwnBlock, child);
        if (c.chainBroken) chain.Byte(static_cast<std::uint16_t>(damaged - 1), 0) = 0;

        const MemoryBlock found =
            FindLauncherBlock(game, c.dosMajorVersion, kFirstBlock, chain.Peek());
        EXPECT_EQ(found.segment, launcher) << c.what;
        EXPECT_EQ(found.bytes, 0x640u) << c.what;
    }
}

TEST(LauncherBlockTest, AChainRunningPastTheLastSegmentEnds) {
    MemoryChain chain;
    chain.Add(0x0100, "COMMAND");
    // The next header would lie past 1 MiB; cut to 16 bits, its segment
    // would be 0011h, where a block of that name stands.
    chain.Byte(kFirstBlock, 0) = 'M';
    chain.Word(kFirstBlock, 3, 0xFF10);
    chain.Byte(0x0011, 0) = 'Z';
    chain.Word(0x0011, 1, 0x0012);
    for (std::uint16_t i = 0; i < kLauncherName.size(); ++i) {
        chain.Byte(0x0011, static_cast<std::uint16_t>(8 + i)) =
            static_cast<std::uint8_t>(kLauncherName[i]);
    }
    EXPECT_EQ(NamedLauncherBlock(kFirstBlock, 0xFFFF, chain.Peek()).segment, 0);
}

}  // namespace
}  // namespace fruxolin
