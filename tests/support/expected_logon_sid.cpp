// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Writes the logon SID of its own session to standard output, found by the
// second route (the TokenLogonSid information class), for tests that are
// shell scripts.
#include <cstdio>

#include "test_support.h"

int main() {
  const std::string sid = AsciiBytes(OwnLogonSidText());
  if (sid.empty()) {
    return 1;
  }
  std::fputs(sid.c_str(), stdout);
  return 0;
}
