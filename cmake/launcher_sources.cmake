# The sources of the launcher's core and of the simulated PC, for every
# build that compiles them: the host, the DOS program and the fuzzers.
get_filename_component(TESSMORA_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

# The core: every algorithm of the launcher and the device services,
# compiled unchanged for the host and for real-mode DOS.
file(GLOB CORE_SOURCES CONFIGURE_DEPENDS
    ${TESSMORA_ROOT}/launcher/*.cpp
    ${TESSMORA_ROOT}/devices/*.cpp)
list(FILTER CORE_SOURCES EXCLUDE REGEX ".*/launcher/main\\.cpp$")
# The part of the core the host tool bestlist shares: the stored record, its
# score's value, the place a score takes and the line a place of the list is
# shown as. They call no platform service.
set(RECORD_SOURCES
    ${TESSMORA_ROOT}/launcher/list_line.cpp
    ${TESSMORA_ROOT}/launcher/score_rank.cpp
    ${TESSMORA_ROOT}/launcher/score_record.cpp)
# Platform code shared by every realisation of the seam.
set(PLATFORM_COMMON_SOURCES
    ${TESSMORA_ROOT}/platform/shared/clock_agreement.cpp
    ${TESSMORA_ROOT}/platform/shared/clock_text.cpp
    ${TESSMORA_ROOT}/platform/shared/current_folder.cpp
    ${TESSMORA_ROOT}/failures/dos_errors.cpp
    ${TESSMORA_ROOT}/failures/fatal_error.cpp
    ${TESSMORA_ROOT}/saving/record_file.cpp
    ${TESSMORA_ROOT}/saving/record_file_names.cpp)
# The simulated PC behind the platform headers.
file(GLOB SIM_SOURCES CONFIGURE_DEPENDS ${TESSMORA_ROOT}/platform/sim/*.cpp)
