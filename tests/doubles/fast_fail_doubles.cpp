// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define FAST_FAIL_DOUBLES_IMPLEMENTATION
#include "fast_fail_doubles.h"

#include <cstdio>

#include "fast_fail_control.h"

namespace {

// One setting, read on each call, steers both doubles: the answer for PF_FASTFAIL_AVAILABLE, and
// whether a process that terminates itself ends with the code it asked for or with
// kTerminatedAfterFastFail.
FastFailSupport support = FastFailSupport::AsTheSystemSays;

}  // namespace

void SetFastFailSupport(FastFailSupport newSupport) {
  support = newSupport;
}

BOOL WINAPI DoubleIsProcessorFeaturePresent(DWORD feature) {
  if (feature == PF_FASTFAIL_AVAILABLE && support != FastFailSupport::AsTheSystemSays) {
    return support == FastFailSupport::Present;
  }
  return IsProcessorFeaturePresent(feature);
}

// Runs on the failure path of a corrupt stack: a fixed buffer, one write.
BOOL WINAPI DoubleTerminateProcess(HANDLE process, UINT exitCode) {
  // Comparing ids rather than handles recognises this process by its pseudo-handle and by a real
  // handle alike.
  if (GetProcessId(process) == GetCurrentProcessId()) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "TerminateProcess(0x%08X)\n", exitCode);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(length), &written, nullptr);
    if (support == FastFailSupport::Present) {
      // Replaced only after the line is written, so standard error shows the code the caller gave.
      exitCode = kTerminatedAfterFastFail;
    }
  }
  return TerminateProcess(process, exitCode);
}
