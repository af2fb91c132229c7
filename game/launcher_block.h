// Finding the launcher's memory block from the game. Since DOS 4 the
// memory control block of every program's block holds the program's name,
// which finds the launcher however the command interpreter between the two
// keeps its PSP's parent word (FreeCOM points it at its own PSP). Without
// a block of that name, the PSP chain is followed.
//
// DOS keeps the memory control blocks as a chain in the order of their
// addresses: each one paragraph long, right below the block it describes;
// its first byte 'M' when another one follows, 'Z' for the last; the
// owner's PSP at offset 1, the block's size in paragraphs at offset 3, the
// owner's file name at offset 8 (up to 8 bytes, a NUL after a shorter one).
// The next one follows the block. INT 21h AH=52h tells where the first is.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/psp_chain.h"

namespace fruxolin {

inline constexpr std::string_view kLauncherName = "TESSMORA";
inline constexpr std::uint8_t kFirstDosNamingOwners = 4;

inline constexpr std::uint16_t kBlockKindOffset = 0;
inline constexpr std::uint16_t kBlockOwnerOffset = 1;
inline constexpr std::uint16_t kBlockOwnerNameOffset = 8;
inline constexpr std::uint16_t kOwnerNameLength = 8;
inline constexpr std::uint8_t kMoreBlocksFollow = 'M';
inline constexpr std::uint8_t kLastBlock = 'Z';

// peek(segment, offset) reads a byte of conventional memory.
template <typename PeekByte>
std::uint16_t PeekWordOf(PeekByte peek, std::uint16_t segment, std::uint16_t offset) {
    return static_cast<std::uint16_t>(peek(segment, offset) |
                                      peek(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

// The name fills all eight bytes: no NUL follows it.
static_assert(kLauncherName.size() == kOwnerNameLength);

template <typename PeekByte>
bool OwnedByTheLauncher(std::uint16_t controlBlock, PeekByte peek) {
    for (std::uint16_t i = 0; i < kOwnerNameLength; ++i) {
        if (peek(controlBlock, static_cast<std::uint16_t>(kBlockOwnerNameOffset + i)) !=
            static_cast<std::uint8_t>(kLauncherName[i])) {
            return false;
        }
    }
    return true;
}

// Calls visit(controlBlock, start, paragraphs) for each block whose
// control block lies below the segment `below`, in the chain's order,
// until visit returns false. A chain that breaks off (a header neither 'M'
// nor 'Z', a block running past 1 MiB) is walked only up to there.
template <typename PeekByte, typename Visit>
void WalkBlocks(std::uint16_t firstControlBlock, std::uint16_t below, PeekByte peek, Visit visit) {
    std::uint16_t controlBlock = firstControlBlock;
    while (controlBlock < below) {
        const std::uint8_t kind = peek(controlBlock, kBlockKindOffset);
        if (kind != kMoreBlocksFollow && kind != kLastBlock) break;
        const auto start = static_cast<std::uint16_t>(controlBlock + 1);
        const std::uint16_t paragraphs = PeekWordOf(peek, controlBlock, kBlockSizeOffset);
        if (!visit(controlBlock, start, paragraphs)) return;
        const std::uint32_t next = std::uint32_t{start} + paragraphs;
        if (kind == kLastBlock || next > 0xFFFF) break;
        controlBlock = static_cast<std::uint16_t>(next);
    }
}

// The block of a program named as the launcher (its own block, the one its
// PSP starts, not its environment's) nearest below the PSP `below`;
// segment 0 when there is none.
template <typename PeekByte>
MemoryBlock NamedLauncherBlock(std::uint16_t firstControlBlock, std::uint16_t below,
                               PeekByte peek) {
    MemoryBlock found;
    WalkBlocks(firstControlBlock, below, peek,
               [&](std::uint16_t controlBlock, std::uint16_t start, std::uint16_t paragraphs) {
                   if (start < below &&
                       PeekWordOf(peek, controlBlock, kBlockOwnerOffset) == start &&
                       OwnedByTheLauncher(controlBlock, peek)) {
                       found = {start, std::uint32_t{paragraphs} * 16};
                   }
                   return true;
               });
    return found;
}

// The block of the program that started the program at `psp`: the last
// block before that program's own that it does not own (its environment's
// lies between), where that is a program's own block; segment 0 when it
// is not.
template <typename PeekByte>
MemoryBlock BlockBelowProgram(std::uint16_t firstControlBlock, std::uint16_t psp, PeekByte peek) {
    MemoryBlock below;
    MemoryBlock found;
    WalkBlocks(firstControlBlock, psp, peek,
               [&](std::uint16_t controlBlock, std::uint16_t start, std::uint16_t paragraphs) {
                   if (start == psp) {
                       found = below;
                       return false;
                   }
                   const std::uint16_t owner = PeekWordOf(peek, controlBlock, kBlockOwnerOffset);
                   if (owner != psp) {
                       below = owner == start ? MemoryBlock{start, std::uint32_t{paragraphs} * 16}
                                              : MemoryBlock{};
                   }
                   return true;
               });
    return found;
}

// The launcher's block as the game at ownPsp finds it: by its name from
// DOS 4 on, else (or when no block has that name) as the parent of the
// game's parent, the command interpreter that ran the game. An interpreter
// that names itself its own parent while it runs (FreeCOM, MS-DOS 4.00's
// COMMAND.COM) was started by the launcher, whose block lies right below
// the interpreter's.
template <typename PeekByte>
MemoryBlock FindLauncherBlock(std::uint16_t ownPsp, std::uint8_t dosMajorVersion,
                              std::uint16_t firstControlBlock, PeekByte peek) {
    if (dosMajorVersion >= kFirstDosNamingOwners) {
        const MemoryBlock named = NamedLauncherBlock(firstControlBlock, ownPsp, peek);
        if (named.segment != 0) return named;
    }
    const auto peekWord = [peek](std::uint16_t segment, std::uint16_t offset) {
        return PeekWordOf(peek, segment, offset);
    };
    const std::uint16_t interpreter = peekWord(ownPsp, kParentPspOffset);
    if (peekWord(interpreter, kParentPspOffset) == interpreter) {
        return BlockBelowProgram(firstControlBlock, interpreter, peek);
    }
    return LauncherBlock(ownPsp, peekWord);
}

}  // namespace fruxolin
