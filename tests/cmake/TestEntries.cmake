# korvanth_add_gtest_entries(TARGET [GROUP_SUITES] [ONE_BY_ONE regex] [FIRST regex FIRST_COST cost]
#                            [RUNNER command ...] PROPERTIES prop value ...)
#
# Registers a GoogleTest program's tests with ctest once it is linked (like
# gtest_discover_tests), with two differences that count on a two-core
# machine:
# - GROUP_SUITES runs each suite in one process: a sanitizer build's test
#   program takes about a third of a second to start and to check its
#   leaks at exit, more than most of its tests take. Suites matching
#   ONE_BY_ONE (long tests) still get one entry a test, so they spread
#   over the cores.
# - Entries matching FIRST get the cost FIRST_COST (the others the number of
#   their tests): ctest starts the costliest entries first, and on a fresh
#   clone it knows no costs but these.
# RUNNER, when given, is the command each entry's program runs under
# (KORVANTH_ENTRY_RUNNER: an exit status other than 0 fails the entry).
function(korvanth_add_gtest_entries target)
  cmake_parse_arguments(ARG "GROUP_SUITES" "ONE_BY_ONE;FIRST;FIRST_COST" "RUNNER;PROPERTIES" ${ARGN})
  set(entries "${CMAKE_CURRENT_BINARY_DIR}/${target}_entries.cmake")
  set(properties "${CMAKE_CURRENT_BINARY_DIR}/${target}_entry_properties.txt")
  set(runner "${CMAKE_CURRENT_BINARY_DIR}/${target}_entry_runner.txt")
  set(wrapper "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")

  set(quoted "")
  foreach(item IN LISTS ARG_PROPERTIES)
    string(APPEND quoted " [==[${item}]==]")
  endforeach()
  file(WRITE "${properties}" "${quoted}")
  set(quoted "")
  foreach(item IN LISTS ARG_RUNNER)
    string(APPEND quoted " [==[${item}]==]")
  endforeach()
  file(WRITE "${runner}" "${quoted}")

  if(ARG_GROUP_SUITES)
    set(group ON)
  else()
    set(group OFF)
  endif()
  add_custom_command(
    TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" -D "PROGRAM=$<TARGET_FILE:${target}>" -D "OUT=${entries}" -D "GROUP_SUITES=${group}"
            -D "ONE_BY_ONE=${ARG_ONE_BY_ONE}" -D "FIRST=${ARG_FIRST}"
            -D "FIRST_COST=${ARG_FIRST_COST}" -D "PROPERTIES=${properties}" -D "RUNNER=${runner}"
            -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ListTests.cmake"
    BYPRODUCTS "${entries}"
    VERBATIM)

  # A program that failed to build has no entries: one entry then fails in
  # its place instead of its tests vanishing from the count.
  file(WRITE "${wrapper}"
       "if(EXISTS [==[${entries}]==])\n"
       "  include([==[${entries}]==])\n"
       "else()\n"
       "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
       "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${wrapper}")
endfunction()
