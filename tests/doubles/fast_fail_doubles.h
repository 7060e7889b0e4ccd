// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into the stack guard's source in the test build: its two calls that
// decide how an overrun ends the process go to doubles (fast_fail_control.h)
// that pass through to the real API unless a test says otherwise. The guard's
// code is the shipped code, unchanged.
#pragma once

#include <windows.h>

BOOL WINAPI DoubleIsProcessorFeaturePresent(DWORD feature);
BOOL WINAPI DoubleTerminateProcess(HANDLE process, UINT exitCode);

#ifndef FAST_FAIL_DOUBLES_IMPLEMENTATION
#define IsProcessorFeaturePresent DoubleIsProcessorFeaturePresent
#define TerminateProcess DoubleTerminateProcess
#endif
