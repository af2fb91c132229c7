# WebAssembly for the browser page, built with clang and wasm-ld. There is
# no C library: the page's module brings the few functions its code calls
# (web/list_check/wasm_runtime.cpp) and uses only header code of the host
# g++'s C++ library.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(TESSMORA_WASM ON)

set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET wasm32)

# Checking the compiler must not link a program.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The C++ library's headers where the host's g++ finds them.
execute_process(COMMAND g++ -E -x c++ -v -
    INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE _gxx_search COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCH "#include <\\.\\.\\.> search starts here:\n(.*)End of search list" _ "${_gxx_search}")
string(REGEX REPLACE "[ \n]+" ";" _gxx_include_dirs "${CMAKE_MATCH_1}")
set(_header_flags "")
foreach(_directory IN LISTS _gxx_include_dirs)
    # gcc's own builtin headers stay clang's.
    if(_directory AND NOT _directory MATCHES "/lib/gcc/")
        string(APPEND _header_flags " -isystem ${_directory}")
    endif()
endforeach()

set(CMAKE_CXX_FLAGS_INIT
    "-nostdlib -fno-exceptions -fno-rtti -fno-threadsafe-statics -Os${_header_flags}")
# No start files and no entry point: the page calls the exported functions.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib -Wl,--no-entry -Wl,--gc-sections")
