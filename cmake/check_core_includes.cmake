# cmake -DROOT=<repository> -P check_core_includes.cmake
#
# The core is compiled unchanged for real-mode DOS and for the host, so its
# files may include only each other, the platform's seam headers and the
# header-only parts of the standard library that need no runtime. Fails,
# naming every offending line, when one includes anything else.
file(GLOB_RECURSE core_files ${ROOT}/launcher/*.h ${ROOT}/launcher/*.cpp
     ${ROOT}/devices/*.h ${ROOT}/devices/*.cpp)
set(allowed_quoted "^\"(launcher|devices)/[a-z_]+\\.h\"$|^\"platform/[a-z_]+\\.h\"$")
set(allowed_standard "^<(algorithm|array|cstddef|cstdint|limits|span|string_view|type_traits|utility)>$")
set(offences "")
foreach(path IN LISTS core_files)
    file(STRINGS ${path} includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" header "${line}")
        string(REGEX MATCH "^[<\"][^>\"]*[>\"]" header "${header}")
        if(NOT header MATCHES "${allowed_quoted}" AND NOT header MATCHES "${allowed_standard}")
            file(RELATIVE_PATH name ${ROOT} ${path})
            string(APPEND offences "\n  ${name}: #include ${header}")
        endif()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "Core files include what the real-mode build cannot have:${offences}")
endif()
