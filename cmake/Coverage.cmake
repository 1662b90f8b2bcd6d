# Line and branch coverage of the game's sources over the whole test suite (GCC and gcovr).
# Many tests run the game as a whole process and end it by a signal, which loses the counts a
# process only writes at its normal exit; so the coverage build's game writes them out before
# every call that may block, where such a signal finds it waiting, and before the signal handlers
# raise the signal again to end it. That code is linked into the coverage build only.
option(ULV_COVERAGE "Build with GCC's coverage counters and report them after the tests" OFF)

if(ULV_COVERAGE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    message(FATAL_ERROR "ULV_COVERAGE needs GCC: configure with the coverage preset")
  endif()
  find_program(ULV_GCOVR gcovr REQUIRED)
  add_compile_options(--coverage)
  add_link_options(--coverage)

  # ctest runs these around the whole suite: stale counts go first, the report comes last.
  set(ulv_coverage_script ${CMAKE_CURRENT_LIST_DIR}/coverage/report.sh)
  file(WRITE ${CMAKE_BINARY_DIR}/CTestCustom.cmake
    "set(CTEST_CUSTOM_PRE_TEST \"bash ${ulv_coverage_script} reset ${CMAKE_BINARY_DIR}\")\n"
    "set(CTEST_CUSTOM_POST_TEST \"bash ${ulv_coverage_script} report ${CMAKE_BINARY_DIR} "
    "${PROJECT_SOURCE_DIR} ${ULV_GCOVR}\")\n")
endif()

# Wraps the blocking calls of `target` (the game as a process) so that the counts so far are
# written before each. Every wrapper of a library lives in its own archive member, so a call the
# game does not make pulls in nothing.
function(ulv_flush_coverage_before_blocking target)
  if(NOT ULV_COVERAGE)
    return()
  endif()
  set(wrapped_calls read readv poll ppoll select pselect tcdrain sigsuspend pause nanosleep raise
    el_gets el_wgets el_getc el_wgetc)
  if(NOT TARGET ulv_coverage_flush)
    add_library(ulv_coverage_flush STATIC
      ${PROJECT_SOURCE_DIR}/cmake/coverage/FlushBeforeSystemCalls.cpp
      ${PROJECT_SOURCE_DIR}/cmake/coverage/FlushBeforeLineEditing.cpp)
    # Its own counts would only be noise in the report.
    target_compile_options(ulv_coverage_flush PRIVATE -fno-profile-arcs -fno-test-coverage)
    ulv_enable_warnings(ulv_coverage_flush)
  endif()
  list(TRANSFORM wrapped_calls PREPEND "-Wl,--wrap=")
  target_link_options(${target} PRIVATE ${wrapped_calls})
  target_link_libraries(${target} PRIVATE ulv_coverage_flush)
endfunction()
