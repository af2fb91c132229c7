# add_dos_program(<target> OUTPUT <file name> SOURCES <source>...
#                 [STACK_BYTES <n>] [RESIDENT_LIMIT <n>]
#                 [KEPT_STACK_BYTES <n>] [RESIDENT_STACK_ROOM <n>])
#
# Links a flat real-mode program in the .COM layout (one segment, origin
# 100h) with the shared start-up code, runtime, platform (the dos_platform
# object library) and linker script, and
# writes <file name> and a map beside it into the build directory. DOS
# loads any flat binary this way, whatever its extension. The build prints
# the file size, the memory the program occupies (PSP, image, data and
# stack) and its resident part (PSP, resident code and all it keeps), all
# but the file in whole paragraphs. The link fails when the resident part
# passes RESIDENT_LIMIT bytes. A program that runs children keeps the live
# part of its stack in the resident part meanwhile, KEPT_STACK_BYTES, with
# RESIDENT_STACK_ROOM below it for DOS, the BIOS and interrupts.
include_guard(GLOBAL)

get_filename_component(DOS_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(DOS_PLATFORM_DIR ${DOS_SOURCE_ROOT}/platform/dos)
set(DOS_SIZE_REPORT ${CMAKE_CURRENT_LIST_DIR}/report_dos_program_size.cmake)

# The linker script takes the score window's distance from the hand-over
# contract through the C preprocessor, once for every program; read as for
# assembly, as the resident part reads its shared headers, so that the
# contract's C++ digit separators in the part it skips raise no warning of
# unmatched quotes.
set(DOS_LINKER_SCRIPT ${CMAKE_BINARY_DIR}/com_program.ld)
set(hand_over_contract ${DOS_SOURCE_ROOT}/hand_over/contract.h)
add_custom_command(OUTPUT ${DOS_LINKER_SCRIPT}
    COMMAND ${CMAKE_CXX_COMPILER} -E -P -x assembler-with-cpp -undef -I ${DOS_SOURCE_ROOT}
            ${DOS_PLATFORM_DIR}/com_program.ld -o ${DOS_LINKER_SCRIPT}
    DEPENDS ${DOS_PLATFORM_DIR}/com_program.ld ${hand_over_contract}
    VERBATIM)
add_custom_target(dos_linker_script DEPENDS ${DOS_LINKER_SCRIPT})

enable_language(ASM)
add_library(dos_runtime OBJECT ${DOS_PLATFORM_DIR}/crt0.S ${DOS_PLATFORM_DIR}/runtime.cpp)

function(add_dos_program target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG ""
        "OUTPUT;STACK_BYTES;RESIDENT_LIMIT;KEPT_STACK_BYTES;RESIDENT_STACK_ROOM" "SOURCES")
    if(NOT ARG_OUTPUT OR NOT ARG_SOURCES)
        message(FATAL_ERROR "add_dos_program(${target}) needs OUTPUT and SOURCES")
    endif()
    if(NOT ARG_STACK_BYTES)
        set(ARG_STACK_BYTES 4096)
    endif()
    math(EXPR stack_rest "${ARG_STACK_BYTES} % 8")
    if(NOT stack_rest EQUAL 0)
        message(FATAL_ERROR "add_dos_program(${target}): STACK_BYTES must be a multiple of 8, "
                            "the stack alignment the compiled code expects")
    endif()
    get_filename_component(stem ${ARG_OUTPUT} NAME_WE)
    set(program ${CMAKE_BINARY_DIR}/${ARG_OUTPUT})

    add_executable(${target} ${ARG_SOURCES} $<TARGET_OBJECTS:dos_platform> $<TARGET_OBJECTS:dos_runtime>)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    add_dependencies(${target} dos_linker_script)
    set_target_properties(${target} PROPERTIES
        SUFFIX .elf
        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
        LINK_DEPENDS ${DOS_LINKER_SCRIPT})
    target_link_options(${target} PRIVATE
        LINKER:-T,${DOS_LINKER_SCRIPT}
        LINKER:-Map=${CMAKE_BINARY_DIR}/${stem}.map
        LINKER:--defsym=__stack_bytes=${ARG_STACK_BYTES})
    foreach(option RESIDENT_LIMIT KEPT_STACK_BYTES RESIDENT_STACK_ROOM)
        if(ARG_${option})
            string(TOLOWER ${option} symbol)
            target_link_options(${target} PRIVATE LINKER:--defsym=__${symbol}=${ARG_${option}})
        endif()
    endforeach()
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> ${program}
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=${program} -DELF=$<TARGET_FILE:${target}>
                -DNM=${CMAKE_NM} -P ${DOS_SIZE_REPORT}
        BYPRODUCTS ${program} ${CMAKE_BINARY_DIR}/${stem}.map
        VERBATIM)
endfunction()
