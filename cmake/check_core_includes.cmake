# cmake -DROOT=<repository> -P check_core_includes.cmake
#
# The code above the seam is compiled unchanged for real-mode DOS and for
# the host. Each of its folders may include its own headers, the headers
# named for it below and the header-only parts of the standard library
# that need no runtime; never a realisation of the seam. The core may not
# reach the file calls: the best list goes to the disk through the save,
# all or nothing. Fails, naming every offending line, when a file includes
# anything else.
cmake_minimum_required(VERSION 3.25)

# The headers of the seam the core calls through.
set(core_seam platform/console.h platform/dos_services.h platform/pc.h)

# The launcher takes the score by the hand-over contract, which the game
# builds on too.
set(may_include_launcher devices/display_classification.h devices/mouse_services.h
    hand_over/contract.h saving/record_file.h ${core_seam})
set(may_include_devices platform/pc.h)
# The save, built on the file calls, ends the run through the failures.
set(may_include_saving failures/dos_errors.h failures/fatal_error.h platform/file_calls.h)
# The failure report, shown and waited for through the console.
set(may_include_failures platform/console.h platform/dos_services.h
    platform/shared/dos_error_numbers.h)
# The contract stands on its own: the launcher, the game and the DOS
# build's linker script all read it.
set(may_include_hand_over "")

set(allowed_standard "^<(algorithm|array|cstddef|cstdint|limits|span|string_view|type_traits|utility)>$")
set(offences "")
foreach(folder IN ITEMS launcher devices saving failures hand_over)
    file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
    foreach(path IN LISTS files)
        file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" header "${line}")
            string(REGEX MATCH "^[<\"][^>\"]*[>\"]" header "${header}")
            string(REGEX REPLACE "^\"(.*)\"$" "\\1" quoted "${header}")
            if(header MATCHES "${allowed_standard}" OR quoted MATCHES "^${folder}/[a-z_]+\\.h$"
               OR quoted IN_LIST may_include_${folder})
                continue()
            endif()
            file(RELATIVE_PATH name ${ROOT} ${path})
            string(APPEND offences "\n  ${name}: #include ${header}")
        endforeach()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "Code above the seam includes what it may not:${offences}")
endif()
