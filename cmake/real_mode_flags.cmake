# Flags for freestanding real-mode code (g++ -m16). Shared by the host's
# compile check of the core and by the DOS build.
#
# -mregparm=3 passes the first three arguments in registers, which saves
# the pushes and stack reads of nearly every call. Functions written in
# assembly that take arguments from the stack must be declared
# [[gnu::regparm(0)]].
set(REAL_MODE_CXX_FLAGS
    -std=c++20 -m16 -march=i386 -Os -mregparm=3 -ffreestanding -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-pic -fno-asynchronous-unwind-tables
    -fno-stack-protector -nostdlib -mpreferred-stack-boundary=2)
