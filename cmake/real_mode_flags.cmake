# Flags for freestanding real-mode code (g++ -m16). Shared by the host's
# compile check of the core and by the DOS build.
set(REAL_MODE_CXX_FLAGS
    -std=c++20 -m16 -march=i386 -Os -ffreestanding -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-pic -fno-asynchronous-unwind-tables
    -fno-stack-protector -nostdlib -mpreferred-stack-boundary=2)
