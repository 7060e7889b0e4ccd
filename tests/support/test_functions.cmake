# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What every kind of test builds and runs with.

# Cross-built on Linux, Windows programs run under Wine, through the wrapper
# that makes the prefix; each test on a display has a prefix of its own,
# copied from the one the fixture display_prefix makes for this tree.
set(WINE_RUN ${CMAKE_SOURCE_DIR}/scripts/dev/wine-run)
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_HOST_WIN32)
  set(UNDER_WINE TRUE)
  set(DISPLAY_WINE_PREFIX ${CMAKE_BINARY_DIR}/display-wineprefix)
else()
  set(UNDER_WINE FALSE)
endif()

# The shipped program's path for the tests' Windows programs that start it
# (ShippedProgram() in test_support.h), as a test's environment entry; under
# Wine the host's root is drive Z:.
if(UNDER_WINE)
  set(SHIPPED_PROGRAM_ENVIRONMENT LOGONSID_SHIPPED_PROGRAM=Z:${SHIPPED_PROGRAM})
else()
  set(SHIPPED_PROGRAM_ENVIRONMENT LOGONSID_SHIPPED_PROGRAM=${SHIPPED_PROGRAM})
endif()

# add_program_copy(NAME SOURCE...): a test copy of the program, with its entry
# point and its resources, from the sources given. The caller links what the
# copy needs.
function(add_program_copy name)
  add_executable(${name} WIN32 ${CMAKE_SOURCE_DIR}/src/main.cpp ${ARGN} $<TARGET_OBJECTS:program_resources>)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src)
  target_link_options(${name} PRIVATE -municode)
endfunction()

# display_test_prefix(VARIABLE NAME): the Wine prefix of the display test
# NAME, which its shell test's environment names.
function(display_test_prefix variable name)
  set(${variable} ${CMAKE_BINARY_DIR}/${name}/wineprefix PARENT_SCOPE)
endfunction()

# add_display_test(NAME (PROGRAM TARGET | COMMAND COMMAND...) [ARGUMENTS...]):
# a test that needs a display. Under Wine it runs on a virtual X display of
# its own, in a prefix of its own (display_test_prefix) made from the
# fixture's, from the folder build/NAME (where its screenshots land), so that
# the display tests run at once and none reaches a server another is
# ending. PROGRAM runs a Windows program of the build, COMMAND a host command.
function(add_display_test name)
  cmake_parse_arguments(PARSE_ARGV 1 DISPLAY "" "PROGRAM" "COMMAND")
  display_test_prefix(prefix ${name})
  if(DISPLAY_PROGRAM)
    set(command $<TARGET_FILE:${DISPLAY_PROGRAM}> ${DISPLAY_UNPARSED_ARGUMENTS})
    if(UNDER_WINE)
      set(command ${WINE_RUN} ${prefix} ${command})
    endif()
  else()
    set(command ${DISPLAY_COMMAND} ${DISPLAY_UNPARSED_ARGUMENTS})
  endif()
  if(UNDER_WINE)
    # The fixture once for the tree, in the folder of its first display test.
    get_property(fixture_made GLOBAL PROPERTY display_prefix_fixture)
    if(NOT fixture_made)
      add_test(NAME display_prefix
        COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/make_display_prefix.sh ${WINE_RUN} ${DISPLAY_WINE_PREFIX})
      set_tests_properties(display_prefix PROPERTIES FIXTURES_SETUP display_prefix TIMEOUT 300)
      set_property(GLOBAL PROPERTY display_prefix_fixture TRUE)
    endif()
    add_test(NAME ${name}
      COMMAND sh ${PROJECT_SOURCE_DIR}/tests/support/on_virtual_display.sh ${DISPLAY_WINE_PREFIX}
              ${prefix} ${CMAKE_BINARY_DIR}/${name} ${command})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED display_prefix)
  else()
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/${name})
    add_test(NAME ${name} COMMAND ${command} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/${name})
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()

# Every folder labels its tests with its kind (the directory's LABELS), so
# that ctest -L KIND runs one kind.
#
# label_slow(NAME...): the tests named, those of them this folder makes for
# this target, take over 30 s: labelled slow, which make check leaves out.
# Called at the folder's top, beside its kind; the labels are set at the
# folder's end, once its tests exist.
function(label_slow)
  # A deferred call's arguments are read when it runs: the names go in now.
  cmake_language(EVAL CODE "cmake_language(DEFER CALL label_slow_now ${ARGN})")
endfunction()
function(label_slow_now)
  foreach(test ${ARGN})
    if(TEST ${test})
      set_property(TEST ${test} APPEND PROPERTY LABELS slow)
    endif()
  endforeach()
endfunction()

# allow_skip(NAME...): the tests may end as not run, with status 77, when
# they need what the user running them lacks (root, a chroot, chattr, a
# second identity); a shell test says why with skip (checks.sh). ctest
# counts them as skipped, neither passed nor failed.
function(allow_skip)
  set_tests_properties(${ARGN} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()

# add_shell_test_environment(NAME VARIABLE VALUE [VARIABLE VALUE]...): writes
# build/tests/NAME.env, which a shell test sources for its inputs, one
# shell variable each; generator expressions are resolved. Sets NAME_ENV to
# the file's path.
function(add_shell_test_environment name)
  set(content "")
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs variable value)
    string(APPEND content "${variable}='${value}'\n")
  endwhile()
  set(file ${CMAKE_BINARY_DIR}/tests/${name}.env)
  file(GENERATE OUTPUT ${file} CONTENT "${content}")
  set(${name}_ENV ${file} PARENT_SCOPE)
endfunction()
