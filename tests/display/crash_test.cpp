// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// A crash on the display ends the process at once, with its exception code:
// no crash dialog keeps it until someone closes it (scripts/dev/wine-run sets
// Wine's debugger so), so a test that crashes fails in seconds, not at its
// time limit.
#include <windows.h>

#include <gtest/gtest.h>

#include "child_process.h"
#include "test_support.h"

namespace {

TEST(Crash, EndsTheProcessWithItsExceptionCode) {
  ChildStart start;
  start.program = BesideThisProgram(L"crashing_stand_in.exe");
  // Whatever a debugger prints there is read as it comes.
  start.readWhileRunning = true;
  StartedChild child;
  ASSERT_TRUE(StartChildProcess(start, &child)) << GetLastError();
  const ChildOutcome outcome = FinishChildProcess(&child, kChildTimeLimitMs);
  EXPECT_TRUE(outcome.exited) << "still held at the time limit";
  EXPECT_EQ(outcome.exitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION)) << std::hex << outcome.exitCode;
}

}  // namespace
