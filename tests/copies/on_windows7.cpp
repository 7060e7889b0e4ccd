// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Linked into a test copy of the program: its process set-up meets Windows 7
// without KB2533623 and takes its fallbacks.
#include "loader_control.h"

namespace {

const bool kArranged = [] {
  UseLoaderPreset(LoaderPreset::Windows7WithoutKB2533623);
  return true;
}();

}  // namespace
