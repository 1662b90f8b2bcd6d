# The libFuzzer target over the whole game. Every unit is instrumented for coverage; only the
# fuzz target itself links libFuzzer's driver, which brings its own main.
option(ULV_FUZZ "Build the fuzz target over the whole game (clang only)" OFF)

if(ULV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ULV_FUZZ needs clang: configure with the fuzz preset")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
