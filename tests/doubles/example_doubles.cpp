// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define EXAMPLE_DOUBLES_IMPLEMENTATION
#include "example_doubles.h"

#include "example_control.h"

namespace {

// Three process-wide settings, all off at the start, decide whether the doubles reach the real API
// or fail with ERROR_ACCESS_DENIED. The setters only store a value, which the doubles read on each
// call, so a change takes effect from the next call on.
bool killsFail = false;
bool assignmentsRefused = false;
DWORD assignmentDelayMs = 0;

}  // namespace

void FailKills(bool fail) {
  killsFail = fail;
}

void RefuseJobAssignments(bool refuse) {
  assignmentsRefused = refuse;
}

void DelayJobAssignments(DWORD delayMs) {
  assignmentDelayMs = delayMs;
}

BOOL WINAPI DoubleAssignProcessToJobObject(HANDLE job, HANDLE process) {
  // The wait comes before the refusal check, so a delay holds up refused assignments too.
  Sleep(assignmentDelayMs);
  if (assignmentsRefused) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return AssignProcessToJobObject(job, process);
}

BOOL WINAPI DoubleTerminateJobObject(HANDLE job, UINT exitCode) {
  if (killsFail) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TerminateJobObject(job, exitCode);
}

BOOL WINAPI DoubleTerminateProcess(HANDLE process, UINT exitCode) {
  if (killsFail) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  return TerminateProcess(process, exitCode);
}
