# Prints a DOS program's file size, the memory it occupies (PSP, image,
# data and stack) and its resident part, what stays while it runs a child
# (PSP, resident code and all it keeps), in whole paragraphs.
file(SIZE ${PROGRAM} file_bytes)
execute_process(COMMAND ${NM} ${ELF} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
foreach(symbol __stack_top __resident_end)
    if(NOT symbols MATCHES "([0-9a-f]+) [A-Za-z] ${symbol}\n")
        message(FATAL_ERROR "${ELF} has no ${symbol}")
    endif()
    math(EXPR ${symbol} "(0x${CMAKE_MATCH_1} + 15) / 16 * 16")
endforeach()
get_filename_component(name ${PROGRAM} NAME)
message("${name}: ${file_bytes} bytes, occupies ${__stack_top} bytes, resident ${__resident_end} bytes")
