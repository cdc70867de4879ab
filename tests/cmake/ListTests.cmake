# Run after a test program is linked: lists its GoogleTest tests and writes
# the ctest file that registers them (tests/cmake/TestEntries.cmake).
#
#   -D PROGRAM=<test program>  -D OUT=<ctest file to write>
#   -D GROUP_SUITES=ON|OFF     one ctest entry a suite instead of one a test
#   -D ONE_BY_ONE=<regex>      suites that still get one entry a test (long ones)
#   -D FIRST=<regex>           entries started early (the longest)
#   -D FIRST_COST=<number>     their cost
#   -D PROPERTIES=<file>       the properties every entry gets (a CMake list)
#   -D RUNNER=<file>           the command every entry's program runs under (may be empty)
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${errors}")
endif()
file(READ "${PROPERTIES}" common_properties)
file(READ "${RUNNER}" runner)

set(text "# Written by tests/cmake/ListTests.cmake after ${PROGRAM} was linked.\n")
set(suite "")
set(suite_tests "")

# Bracket arguments keep regular expressions and names as they are.
function(quoted value out)
  set(${out} "[==[${value}]==]" PARENT_SCOPE)
endfunction()

function(add_entry name filter cost)
  quoted("${name}" qname)
  quoted("${PROGRAM}" qprogram)
  quoted("--gtest_filter=${filter}" qfilter)
  string(APPEND text "add_test(${qname}${runner} ${qprogram} ${qfilter})\n")
  string(APPEND text "set_tests_properties(${qname} PROPERTIES ${common_properties} COST ${cost})\n")
  set(text "${text}" PARENT_SCOPE)
endfunction()

# One suite's entries: the whole suite in one process (the program starts
# once, not once a test), or each test alone.
function(flush_suite)
  if(suite STREQUAL "" OR NOT suite_tests)
    return()
  endif()
  list(LENGTH suite_tests count)
  set(cost ${count})
  if(FIRST AND suite MATCHES "${FIRST}")
    set(cost ${FIRST_COST})
  endif()
  if(GROUP_SUITES AND NOT (ONE_BY_ONE AND suite MATCHES "${ONE_BY_ONE}"))
    add_entry("${suite}" "${suite}.*" ${cost})
  else()
    foreach(test IN LISTS suite_tests)
      add_entry("${suite}.${test}" "${suite}.${test}" ${cost})
    endforeach()
  endif()
  set(text "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # "Suite.  # TypeParam = ..." or "  Test/param  # GetParam() = ...".
  string(REGEX REPLACE "[ ]+#.*$" "" line "${line}")
  if(line MATCHES "^([^ ]+)\\.$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(suite_tests "")
  elseif(line MATCHES "^  ([^ ]+)$")
    set(test "${CMAKE_MATCH_1}")
    if(NOT test MATCHES "^DISABLED_")
      list(APPEND suite_tests "${test}")
    endif()
  endif()
endforeach()
flush_suite()

file(WRITE "${OUT}" "${text}")
