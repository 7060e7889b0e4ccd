// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Linked into a test copy of the program: its token seems to carry no logon
// SID, and its failure box is the system's real one, for a test to find on a
// display, read and dismiss.
#include "platform_control.h"

namespace {

const bool kArranged = [] {
  ScriptTokenGroups({{L"S-1-1-0", SE_GROUP_MANDATORY | SE_GROUP_ENABLED_BY_DEFAULT | SE_GROUP_ENABLED}});
  PassMessageBoxToSystem();
  return true;
}();

}  // namespace
