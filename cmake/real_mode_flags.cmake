# Flags for freestanding real-mode code (g++ -m16). Shared by the host's
# compile check of the core and by the DOS build.
#
# Chosen for the size of TESSMORA.COM, each measured on its own against
# the rest (bytes of the file; every -m16 instruction that works on 32 bits
# or addresses through a 32-bit register carries a prefix byte, so small
# code is worth more here than speed):
# - -mregparm=3 passes the first three arguments in registers, which saves
#   the pushes and stack reads of nearly every call. Functions written in
#   assembly that take arguments from the stack must be declared
#   [[gnu::regparm(0)]].
# - -Oz rather than -Os (-160): it prefers the shortest form of an
#   instruction also where it is slower.
# - -malign-data=abi (-56): constant arrays keep the alignment of their
#   type instead of being padded to 32 bytes.
# - -fno-ipa-icf (-292): functions folded as identical left calls through a
#   jump of their own that inlining no longer saw through.
# - -mrtd (-52): the function called removes its stack arguments with one
#   "ret n" instead of every caller with an add after the call. Assembly
#   that takes stack arguments would have to do the same; none does.
# - -fno-tree-dse (-76), -fno-tree-ch (-48), measured with the others:
#   dead-store elimination shortened stores into odd pieces and loop
#   headers copied before loops each took more bytes than they saved.
# - -mpreferred-stack-boundary=3 (-320): the stack stays aligned to 8
#   bytes from the start on, so no function realigns it (some 20 bytes
#   each) for a local of 8 bytes: a string_view, a span, a register set.
#   The start-up code calls main with SP at the stack top, a paragraph
#   boundary plus a stack size in whole 8 bytes (add_dos_program checks);
#   interrupt handlers written in assembly call no C++.
# - -freg-struct-return (-840): small structures (a file call's result,
#   a register set, a key) come back in registers rather than through
#   memory the caller passes. Assembly that returned a structure would
#   have to do the same; none does.
# - -mtune=pentium (-48 with the others): -march=i386 still picks the
#   instructions, but the i386 tuning spelt out operations in longer forms.
# - -fno-shrink-wrap (-16 with the others): saving registers only on the
#   paths that need them took more bytes than it saved.
# - -fno-move-loop-invariants (-24 with the others): values hoisted out of
#   loops took more bytes than they saved.
# - -fno-forward-propagate (-16 with the others): values folded into the
#   instructions that use them took longer forms than the plain moves.
# - -fno-caller-saves, -fno-tree-copy-prop, -fno-ipa-modref (-20 together
#   with the others, -4 to -8 each): registers saved around calls, copies
#   propagated and what a callee was known to leave alone each gave
#   longer sequences than they saved.
# - -fno-ipa-pure-const (-4 with the others): calls to functions found to
#   have no side effects were moved and merged into longer sequences.
# Tried and left out, each larger or no smaller: -fno-jump-tables (-8
# before -freg-struct-return, 0 since), -fno-code-hoisting and
# -fno-tree-tail-merge (-8 and -4 before it, 0 since), -fno-tree-loop-im
# (-16 before, 0 now), -fno-tree-loop-ivcanon (-12 before, +8 now),
# -flto-partition=one, -fno-ipa-cp-clone, -fno-partial-inlining, -fno-tree-switch-conversion,
# -fmerge-all-constants, -fno-optimize-sibling-calls, -fipa-pta,
# -fno-inline-small-functions, -mno-push-args, -maccumulate-outgoing-args,
# -falign-functions=1 and its kin (already so), -fshort-enums, -Os,
# -fno-unroll-loops, -fno-ipa-sra, -fno-tree-vrp, -fno-gcse, -fconserve-stack,
# -fno-ipa-ra, -fno-ivopts, -fno-tree-pre, -fsched-pressure, inline limits
# and other -mtune values (i486, lakemont, generic, k6, geode).
set(REAL_MODE_CXX_FLAGS
    -std=c++20 -m16 -march=i386 -Oz -mregparm=3 -mrtd -freg-struct-return -malign-data=abi
    -fno-ipa-icf -fno-tree-dse -fno-tree-ch -mtune=pentium -fno-shrink-wrap
    -fno-move-loop-invariants -fno-forward-propagate -fno-caller-saves
    -fno-tree-copy-prop -fno-ipa-modref -fno-ipa-pure-const
    -ffreestanding
    -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-pic -fno-asynchronous-unwind-tables
    -fno-stack-protector -nostdlib -mpreferred-stack-boundary=3)
