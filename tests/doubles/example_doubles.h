// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into the example's C++ library (examples/learn_logon_sid.cpp) in
// its test build: the calls that put the program into its job and end it go
// to doubles that pass through to the real API unless a test has told them
// otherwise (example_control.h). The library's code is the example's,
// unchanged.
#pragma once

#include <windows.h>

BOOL WINAPI DoubleAssignProcessToJobObject(HANDLE job, HANDLE process);
BOOL WINAPI DoubleTerminateJobObject(HANDLE job, UINT exitCode);
BOOL WINAPI DoubleTerminateProcess(HANDLE process, UINT exitCode);

// The doubles themselves call the real API.
#ifndef EXAMPLE_DOUBLES_IMPLEMENTATION
#define AssignProcessToJobObject DoubleAssignProcessToJobObject
#define TerminateJobObject DoubleTerminateJobObject
#define TerminateProcess DoubleTerminateProcess
#endif
