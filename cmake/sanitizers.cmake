# AddressSanitizer and UndefinedBehaviorSanitizer for the host programs.
# Every finding stops the program, so a test that meets one fails.
option(TESSMORA_SANITIZE "Build the host programs with ASan and UBSan" ON)

set(SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

# Every target of the directory and those below it, except real-mode code:
# the 16-bit compile checks have no sanitizer runtime to call.
function(sanitize_host_targets directory)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(options ${target} COMPILE_OPTIONS)
        if("-m16" IN_LIST options OR NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        target_compile_options(${target} PRIVATE ${SANITIZER_FLAGS})
        if(type STREQUAL "EXECUTABLE")
            target_link_options(${target} PRIVATE ${SANITIZER_FLAGS})
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        sanitize_host_targets(${subdirectory})
    endforeach()
endfunction()
