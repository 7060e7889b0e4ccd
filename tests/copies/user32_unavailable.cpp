// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Linked into a test copy of the program: user32 cannot be had, or, where the
// test variable LOGONSID_TEST_UNAVAILABLE names some, those DLLs and calls
// (user32.dll, MessageBoxW, OpenInputDesktop...), separated by spaces.
#include "loader_control.h"

namespace {

const bool kArranged = [] {
  UseLoaderPreset(LoaderPreset::User32Unavailable);
  char names[512];
  const DWORD length = GetEnvironmentVariableA("LOGONSID_TEST_UNAVAILABLE", names, sizeof names);
  if (length != 0 && length < sizeof names) {
    MakeUnavailable(names);
  }
  return true;
}();

}  // namespace
