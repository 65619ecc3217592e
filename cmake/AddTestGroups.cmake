# Run by the test build after linking: lists the tests of the test program and writes a ctest file
# that runs them in groups, each group one process of the test program.
#
# Starting the sanitizer build of the test program costs about two seconds of processor time
# (registering its globals, and the leak check at exit); started once a test, that start-up was
# most of the time the suite took on two cores. A group holds the tests of one suite, at most
# GROUP_SIZE of them. Small suites are packed together, whole and in the order the test program
# lists them, into groups of at most GROUP_SIZE tests named "First+..+Last" (a start of the
# test program costs about half a processor-second here, and most suites hold a few tests of a
# fraction of a second); a suite that is split, that COSTS_FILE names, or that SOLO_SUITES names
# is never packed.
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

set(costed "")
foreach(cost IN LISTS costs)
  if(cost MATCHES "^[0-9]+ (.+)$")
    list(APPEND costed "${CMAKE_MATCH_1}")
  endif()
endforeach()
# The whole small suites gathered for the next packed group, and how many tests they hold.
set(pack "")
set(pack_size 0)

# Writes one group: its ctest name and its gtest filter.
function(add_group name filter)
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

# Writes the packed group of the small suites gathered so far.
function(write_pack)
  if(pack STREQUAL "")
    return()
  endif()
  # Named after its first and last suite: "First+Last", or "First+..+Last" past two.
  list(GET pack 0 first)
  list(GET pack -1 last)
  list(LENGTH pack suites)
  if(suites EQUAL 1)
    set(name "${first}")
  elseif(suites EQUAL 2)
    set(name "${first}+${last}")
  else()
    set(name "${first}+..+${last}")
  endif()
  list(TRANSFORM pack APPEND ".*" OUTPUT_VARIABLE filters)
  list(JOIN filters ":" filter)
  add_group("${name}" "${filter}")
  set(script "${script}" PARENT_SCOPE)
  set(pack "" PARENT_SCOPE)
  set(pack_size 0 PARENT_SCOPE)
endfunction()

# Adds a whole small suite to the pack, writing the pack first when the suite would overfill it.
function(pack_suite count)
  math(EXPR total "${pack_size} + ${count}")
  if(total GREATER GROUP_SIZE)
    write_pack()
    set(total ${count})
  endif()
  list(APPEND pack "${suite}")
  set(script "${script}" PARENT_SCOPE)
  set(pack "${pack}" PARENT_SCOPE)
  set(pack_size ${total} PARENT_SCOPE)
endfunction()

# Writes the group of the tests gathered so far; a suite in one group is named after the suite
# (or packed with other small suites), a larger one "Suite#1", "Suite#2", ...
function(write_group last_of_suite)
  if(members STREQUAL "")
    return()
  endif()
  if(part EQUAL 1 AND last_of_suite)
    list(LENGTH members count)
    if(NOT suite IN_LIST solo_suites AND NOT suite IN_LIST costed)
      pack_suite(${count})
    else()
      add_group("${suite}" "${suite}.*")
    endif()
  else()
    list(TRANSFORM members PREPEND "${suite}.")
    list(JOIN members ":" filter)
    add_group("${suite}#${part}" "${filter}")
  endif()
  set(script "${script}" PARENT_SCOPE)
  set(pack "${pack}" PARENT_SCOPE)
  set(pack_size ${pack_size} PARENT_SCOPE)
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
write_pack()

file(WRITE "${CTEST_FILE}" "${script}")
