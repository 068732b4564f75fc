# Guard-rail builds, each in a build folder of its own (see the Makefile):
#   TAV_SANITIZE  everything under AddressSanitizer and UndefinedBehaviorSanitizer,
#                 for `make test-sanitize`;
#   TAV_FUZZ      the libFuzzer targets of tests/fuzz (clang only), for `make fuzz`.
option(TAV_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(TAV_FUZZ "Build the libFuzzer targets of tests/fuzz (needs clang)" OFF)

# Undefined behaviour stops the program like a memory error does, so that no
# report can scroll past unnoticed in a passing run.
set(TAV_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)

if(TAV_SANITIZE OR TAV_FUZZ)
  add_compile_options(${TAV_SANITIZER_FLAGS})
  add_link_options(${TAV_SANITIZER_FLAGS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12's flow analysis, with the sanitizers' checks inlined, reports
    # uninitialised members inside libstdc++'s <regex> that are not there.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
endif()

if(TAV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "TAV_FUZZ needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage for every unit; only the fuzz targets link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
