# Prints a DOS program's file size and its resident footprint: the memory
# block shrunk to the stack top, PSP included, as held while a child runs.
file(SIZE ${PROGRAM} file_bytes)
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
if(NOT symbols MATCHES "([0-9a-f]+) [A-Za-z] __stack_top")
    message(FATAL_ERROR "${ELF} has no __stack_top")
endif()
math(EXPR resident_bytes "(0x${CMAKE_MATCH_1} + 15) / 16 * 16")
get_filename_component(name ${PROGRAM} NAME)
message("${name}: ${file_bytes} bytes, resident ${resident_bytes} bytes")
