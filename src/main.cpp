// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include <windows.h>

#include "process_setup/dll_search.h"
#include "report.h"

// The command line and the other arguments are ignored: the program takes no
// options of any kind.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  // Nothing is done about a failure: there is no safer way to go on, and the
  // report itself loads no DLL.
  RestrictDllSearch();
  return ReportLogonSid() ? 0 : 1;
}
