# Run by the test build after linking: lists the tests of the test program and writes a ctest file
# that runs them in groups, each group one process of the test program.
#
# Starting the sanitizer build of the test program costs about two seconds of processor time
# (registering its globals, and the leak check at exit); started once a test, that start-up was
# most of the time the suite took on two cores. A group holds the tests of one suite, at most
# GROUP_SIZE of them, so tests that share fixtures still run apart from other suites' tests.
# The suites named in SOLO_SUITES hold tests that each take long (a table of many cases run through
# real processes): each of their tests is a group of its own, so that ctest runs them side by side
# and no group comes near the time limit on a loaded machine.
#
# ctest starts the groups with the highest COST first. The groups that took longest are listed with
# their seconds in COSTS_FILE ("SECONDS NAME" a line, measured on two cores): started first, they
# run beside the many short groups instead of being left alone at the end while a core is idle.
#
# Variables: TEST_EXECUTABLE, CTEST_FILE, WORKING_DIR, RESULTS_DIR (one gtest XML report a group,
# read by scripts/test.sh for the slowest tests), GROUP_SIZE, GROUP_TIMEOUT, SOLO_SUITES (suite
# names separated by commas), COSTS_FILE.

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
                WORKING_DIRECTORY "${WORKING_DIR}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${status}):\n${listing}")
endif()

set(script "# Generated after the test program was linked: its tests in groups.\n")
set(costs "")
if(EXISTS "${COSTS_FILE}")
  file(STRINGS "${COSTS_FILE}" costs REGEX "^[0-9]+ ")
endif()
string(REPLACE "," ";" solo_suites "${SOLO_SUITES}")
set(suite "")
set(members "")
set(part 0)

# Writes the group of the tests gathered so far; a suite in one group is named after the suite,
# a larger one "Suite#1", "Suite#2", ...
function(write_group last_of_suite)
  if(members STREQUAL "")
    return()
  endif()
  if(part EQUAL 1 AND last_of_suite)
    set(name "${suite}")
    set(filter "${suite}.*")
  else()
    set(name "${suite}#${part}")
    list(TRANSFORM members PREPEND "${suite}.")
    list(JOIN members ":" filter)
  endif()
  string(REGEX REPLACE "[^A-Za-z0-9_]" "_" report "${name}")
  string(APPEND script
    "add_test([=[${name}]=] [=[${TEST_EXECUTABLE}]=] [=[--gtest_filter=${filter}]=]"
    " [=[--gtest_output=xml:${RESULTS_DIR}/${report}.xml]=])\n"
    "set_tests_properties([=[${name}]=] PROPERTIES WORKING_DIRECTORY [=[${WORKING_DIR}]=]"
    " TIMEOUT ${GROUP_TIMEOUT})\n")
  foreach(cost IN LISTS costs)
    if(cost MATCHES "^([0-9]+) (.+)$" AND CMAKE_MATCH_2 STREQUAL name)
      string(APPEND script "set_tests_properties([=[${name}]=] PROPERTIES COST ${CMAKE_MATCH_1})\n")
    endif()
  endforeach()
  set(script "${script}" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  # Drop the comments gtest adds after typed and parameterised names.
  string(REGEX REPLACE " *#.*$" "" line "${line}")
  if(line MATCHES "^([^ ].*)\\.$")
    if(NOT suite STREQUAL "")
      write_group(TRUE)
    endif()
    set(suite "${CMAKE_MATCH_1}")
    set(members "")
    set(part 1)
  elseif(line MATCHES "^  +([^ ]+)$")
    list(LENGTH members count)
    set(size ${GROUP_SIZE})
    if(suite IN_LIST solo_suites)
      set(size 1)
    endif()
    if(count EQUAL size)
      write_group(FALSE)
      set(members "")
      math(EXPR part "${part} + 1")
    endif()
    list(APPEND members "${CMAKE_MATCH_1}")
  endif()
endforeach()
if(NOT suite STREQUAL "")
  write_group(TRUE)
endif()

file(WRITE "${CTEST_FILE}" "${script}")
