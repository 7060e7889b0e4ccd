# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Cross build for Windows with MinGW-w64; MINGW_TARGET names the target triple
# and MINGW_THREAD_MODEL the compiler's thread model. The shipped program is
# built with the win32 model, whose runtime links no winpthreads; the tests
# with the posix model, whose libstdc++ has std::mutex, which GoogleTest
# needs. Each compiler is called by its full name, and windres runs the same
# one's preprocessor, so that Debian's alternatives choose nothing.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${MINGW_TARGET}-gcc-${MINGW_THREAD_MODEL})
set(CMAKE_CXX_COMPILER ${MINGW_TARGET}-g++-${MINGW_THREAD_MODEL})
set(CMAKE_RC_COMPILER ${MINGW_TARGET}-windres)
set(CMAKE_RC_FLAGS_INIT "--preprocessor=${MINGW_TARGET}-gcc-${MINGW_THREAD_MODEL} --preprocessor-arg=-E --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED")

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
