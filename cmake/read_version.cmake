# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The one reading of VERSION, for CMake, make release and the release check:
# four decimal numbers without leading zeros, each at most 65535 (the
# version resource's fields are 16 bits), dot-separated on one line ending
# in at most one newline; anything else is refused, saying what it holds.
# In CMake: include() it and call logonsid_read_version(FILE VARIABLE).
# From the shell: cmake -D VERSION_FILE=FILE -P read_version.cmake prints the
# version and exits 0, or prints why it refuses and exits non-zero.

# logonsid_version_refusal(FILE TEXT REFUSAL): TEXT what FILE holds,
# REFUSAL empty when it is a version, else why not
function(logonsid_version_refusal file text_variable variable)
  file(READ "${file}" text)
  # file(READ) drops carriage returns and stops at a NUL: what it did not
  # read is no part of a version either.
  file(SIZE "${file}" size)
  string(LENGTH "${text}" length)
  set(number "(0|[1-9][0-9]?[0-9]?[0-9]?[0-9]?)")
  set(refusal "")
  if(NOT size EQUAL length)
    set(text "${text}...")
    set(refusal "not four numbers on one line")
  elseif(NOT text MATCHES "^${number}\\.${number}\\.${number}\\.${number}\n?$")
    set(refusal "not four numbers on one line")
  else()
    foreach(part ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      if(part GREATER 65535)
        set(refusal "${part} is over 65535, the largest a version resource's field holds")
      endif()
    endforeach()
  endif()
  string(REPLACE "\r" "\\r" shown "${text}")
  string(REPLACE "\n" "\\n" shown "${shown}")
  set(${text_variable} "${shown}" PARENT_SCOPE)
  set(${variable} "${refusal}" PARENT_SCOPE)
endfunction()

# logonsid_read_version(FILE VARIABLE): the version FILE holds, or a fatal error
function(logonsid_read_version file variable)
  logonsid_version_refusal("${file}" shown refusal)
  if(refusal)
    message(FATAL_ERROR "VERSION holds '${shown}': ${refusal}")
  endif()
  file(STRINGS "${file}" version LIMIT_COUNT 1)
  set(${variable} "${version}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED VERSION_FILE OR NOT EXISTS "${VERSION_FILE}" OR IS_DIRECTORY "${VERSION_FILE}")
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "VERSION is missing")
    message(FATAL_ERROR "VERSION is missing")
  endif()
  logonsid_version_refusal("${VERSION_FILE}" shown refusal)
  if(refusal)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "VERSION holds '${shown}': ${refusal}")
    message(FATAL_ERROR "VERSION refused")
  endif()
  file(STRINGS "${VERSION_FILE}" version LIMIT_COUNT 1)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${version}")
endif()
