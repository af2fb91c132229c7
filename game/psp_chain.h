// Memory blocks of the programs above the game, found through their PSPs:
// the word at PSP:16h is the parent's PSP, and the memory control block
// right below a PSP (segment PSP - 1) holds the block's size in paragraphs
// at offset 3.
#pragma once

#include <cstdint>

namespace fruxolin {

inline constexpr std::uint16_t kParentPspOffset = 0x16;
inline constexpr std::uint16_t kBlockSizeOffset = 3;

struct MemoryBlock {
    std::uint16_t segment = 0;  // the owner's PSP
    std::uint32_t bytes = 0;

    constexpr std::uint32_t End() const { return std::uint32_t{segment} * 16 + bytes; }
};

// peek(segment, offset) reads a word of conventional memory.
template <typename PeekWord>
MemoryBlock BlockOf(std::uint16_t psp, PeekWord peek) {
    const std::uint16_t paragraphs = peek(static_cast<std::uint16_t>(psp - 1), kBlockSizeOffset);
    return {psp, std::uint32_t{paragraphs} * 16};
}

// The launcher starts the game through the command interpreter, so its PSP
// is the parent of the game's parent.
template <typename PeekWord>
MemoryBlock LauncherBlock(std::uint16_t ownPsp, PeekWord peek) {
    const std::uint16_t interpreter = peek(ownPsp, kParentPspOffset);
    return BlockOf(peek(interpreter, kParentPspOffset), peek);
}

}  // namespace fruxolin
