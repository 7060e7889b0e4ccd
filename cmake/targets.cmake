# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# read_target(TARGET COLUMN VARIABLE): the COLUMN (folder, target, triple,
# manifest, machine, package or crt) of TARGET's line in scripts/targets.txt, the
# one list of the targets; a target not in it is an error.
set(TARGET_COLUMNS folder target triple manifest machine package crt)
set(TARGET_LIST ${CMAKE_CURRENT_LIST_DIR}/../scripts/targets.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TARGET_LIST})

function(read_target target column variable)
  list(FIND TARGET_COLUMNS ${column} index)
  if(index LESS 0)
    message(FATAL_ERROR "scripts/targets.txt has no column ${column}")
  endif()
  file(STRINGS ${TARGET_LIST} lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(LENGTH fields count)
    if(NOT count EQUAL 7)
      message(FATAL_ERROR "scripts/targets.txt: not 'FOLDER TARGET TRIPLE MANIFEST MACHINE PACKAGE CRT': ${line}")
    endif()
    list(GET fields 1 name)
    if(name STREQUAL target)
      list(GET fields ${index} value)
      set(${variable} ${value} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "${target} is not a target of scripts/targets.txt")
endfunction()
