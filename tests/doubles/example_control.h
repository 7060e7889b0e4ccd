// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// What a test tells the example's doubles (example_doubles.h).
#pragma once

#include <windows.h>

// From now on, every TerminateJobObject and TerminateProcess fails with
// ERROR_ACCESS_DENIED and ends nothing, as for a program that cannot be ended;
// false passes them through again.
void FailKills(bool fail);

// From now on, every AssignProcessToJobObject waits `delayMs` before it
// assigns: a child that was not started suspended then runs meanwhile, as
// Windows may let it; 0 assigns at once again.
void DelayJobAssignments(DWORD delayMs);

// From now on, every AssignProcessToJobObject fails with ERROR_ACCESS_DENIED
// and assigns nothing, as Windows 7 refuses a process whose parent is in a
// job already; false passes them through again.
void RefuseJobAssignments(bool refuse);
