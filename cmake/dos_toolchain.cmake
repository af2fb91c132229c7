# Real-mode DOS programs built with the host's own g++ (-m16): compiled as
# freestanding code, linked by ld against our linker script and turned
# into flat binaries by objcopy (see cmake/dos_program.cmake).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(TESSMORA_DOS ON)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
set(CMAKE_LINKER ld)
set(CMAKE_OBJCOPY objcopy)
set(CMAKE_NM nm)

# Checking the compiler must not link a host program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/real_mode_flags.cmake)
list(JOIN REAL_MODE_CXX_FLAGS " " _real_mode_flags)
# Each function and object in its own section, so the link keeps only what
# is reached from the entry point. g++ keeps a frame pointer in -m16 code
# unless told otherwise, which costs a register and size everywhere.
# Link-time optimisation sees the whole program at once: it inlines and
# drops across files what the compiler of one file must keep.
# Forced, not only the first value: a build folder configured before the
# flags changed builds with the new ones too.
set(CMAKE_CXX_FLAGS
    "${_real_mode_flags} -fomit-frame-pointer -ffunction-sections -fdata-sections -flto"
    CACHE STRING "Flags of the real-mode build (cmake/real_mode_flags.cmake)" FORCE)
set(CMAKE_ASM_FLAGS_INIT "-m16")

# Linked through the compiler, which runs the link-time optimisation, and
# without any of its start files and libraries. The ELF is only a step on
# the way to a flat binary: its segment permissions and stack note mean
# nothing.
set(CMAKE_CXX_LINK_EXECUTABLE
    "<CMAKE_CXX_COMPILER> <FLAGS> -nostdlib -no-pie -Wl,--build-id=none -Wl,--gc-sections -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments <LINK_FLAGS> <OBJECTS> -o <TARGET> <LINK_LIBRARIES>")
