# Instrumented builds, each in a build folder of its own:
#   SCRIVLET_SANITIZE  AddressSanitizer and UndefinedBehaviorSanitizer on everything built, so the
#                      tests fail at the first invalid access, leak or undefined operation;
#   SCRIVLET_FUZZ      the same, plus libFuzzer's coverage on everything and the fuzz targets of
#                      tests/fuzz (clang only; its fuzzer runtime comes with libclang-rt-14-dev).
if(SCRIVLET_SANITIZE OR SCRIVLET_FUZZ)
    # No recovery: a report that the program survives would pass the test that caused it.
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g)
    add_link_options(-fsanitize=address,undefined)
endif()

if(SCRIVLET_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "SCRIVLET_FUZZ needs clang's libFuzzer: configure with -DCMAKE_CXX_COMPILER=clang++")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
