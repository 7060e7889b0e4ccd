// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// How a test steers the doubles of the stack guard's failure handler.
#pragma once

#include <windows.h>

enum class FastFailSupport {
  AsTheSystemSays,  // IsProcessorFeaturePresent passes through
  Missing,          // a Windows before 8: PF_FASTFAIL_AVAILABLE is absent
  Present,          // PF_FASTFAIL_AVAILABLE is there
};

// What IsProcessorFeaturePresent answers for PF_FASTFAIL_AVAILABLE from now
// on in this process.
void SetFastFailSupport(FastFailSupport support);

// TerminateProcess on the process itself first writes
// "TerminateProcess(0xXXXXXXXX)" with the exit code it was given to standard
// error. Where fast-fail is Present it then ends the process with this code
// instead, since the interrupt should have ended it already.
constexpr UINT kTerminatedAfterFastFail = 0xBAD;
