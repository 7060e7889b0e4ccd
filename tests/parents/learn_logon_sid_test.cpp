// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The example's C++ library around the stand-in, in one process: for each
// row of a table of reports.sh's form LearnLogonSid gives the status for the
// row's outcome, hands over the SID when, and only when, the report is one,
// and a report that hangs past the bound is refused before the limit; and
// where the program cannot be ended (the example's doubles fail every kill),
// it says so before the limit has passed twice, instead of waiting for ever;
// and the program is in its job before its first thread runs, even where the
// doubles hold up the job's assignment.
// Prints "ok: ..." or "FAIL: ..." for each check; exits 0 when none failed.
// Usage: learn_logon_sid_test STAND-IN ROWS-FILE LIMIT-MS
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <string>

#include "example_control.h"
#include "learn_logon_sid.h"

namespace {

struct Call {
  const wchar_t* program;
  DWORD limitMs;
  std::string sid;
  LogonSidStatus status;
};

DWORD WINAPI MakeCall(void* argument) {
  const auto call = static_cast<Call*>(argument);
  call->status = LearnLogonSid(call->program, call->limitMs, &call->sid);
  return 0;
}

// Calls LearnLogonSid on another thread, and ends this process when it has
// not returned by twice the limit and a margin, the call still waiting.
Call CallWithin(const wchar_t* program, DWORD limitMs, const std::string& row) {
  Call call = {program, limitMs, std::string(), kLogonSidUnwatched};
  const HANDLE thread = CreateThread(nullptr, 0, MakeCall, &call, 0, nullptr);
  if (thread == nullptr || WaitForSingleObject(thread, 2 * limitMs + 10000) != WAIT_OBJECT_0) {
    std::printf("FAIL: %s: LearnLogonSid has not returned %lu ms past its limit\n", row.c_str(), limitMs + 10000);
    std::fflush(stdout);
    ExitProcess(1);
  }
  CloseHandle(thread);
  return call;
}

// The bytes a report of the table stands for, where only "\0" and "\xHH"
// escape them: what the SID of an accepted row is, less its NUL.
std::string Unescaped(const std::string& report) {
  std::string bytes;
  for (size_t i = 0; i < report.size(); ++i) {
    if (report.compare(i, 2, "\\0") == 0) {
      bytes += '\0';
      ++i;
    } else if (report.compare(i, 2, "\\x") == 0) {
      bytes += static_cast<char>(std::stoul(report.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      bytes += report[i];
    }
  }
  return bytes;
}

std::wstring Widened(const std::string& text) {
  return std::wstring(text.begin(), text.end());
}

int failures = 0;

void Check(bool passed, const std::string& row, const std::string& what) {
  std::printf("%s: %s: %s\n", passed ? "ok" : "FAIL", row.c_str(), what.c_str());
  failures += passed ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: learn_logon_sid_test STAND-IN ROWS-FILE LIMIT-MS\n");
    return 100;
  }
  const wchar_t* standIn = argv[1];
  const DWORD limitMs = std::wcstoul(argv[3], nullptr, 10);
  std::ifstream rows(argv[2], std::ios::binary);
  std::string line;
  int rowCount = 0;
  while (std::getline(rows, line)) {
    const size_t first = line.find('|');
    const size_t second = line.find('|', first + 1);
    const size_t third = line.find('|', second + 1);
    if (third == std::string::npos) {
      Check(false, line, "not a row of the form OUTCOME|REPORT|EXIT STATUS|ROW");
      continue;
    }
    const std::string outcome = line.substr(0, first);
    const std::string report = line.substr(first + 1, second - first - 1);
    const std::string exitStatus = line.substr(second + 1, third - second - 1);
    const std::string row = line.substr(third + 1);
    const int expected = outcome == "accepted"     ? kLogonSidLearnt
                         : outcome == "told"       ? kLogonSidTold
                         : outcome == "ended"      ? kLogonSidTimedOut
                         : outcome == "refused"    ? kLogonSidNoReport
                         : outcome == "unfinished" ? kLogonSidUnfinished
                                                   : -1;
    ++rowCount;
    if (report.empty()) {
      SetEnvironmentVariableW(L"STAND_IN_REPORT", nullptr);
    } else {
      SetEnvironmentVariableW(L"STAND_IN_REPORT", Widened(report).c_str());
    }
    SetEnvironmentVariableW(L"STAND_IN_EXIT", Widened(exitStatus).c_str());
    const ULONGLONG started = GetTickCount64();
    const Call call = CallWithin(standIn, limitMs, row);
    const ULONGLONG elapsedMs = GetTickCount64() - started;
    Check(call.status == expected, row,
          "status " + std::to_string(call.status) + (call.status == expected ? "" : ", not " + std::to_string(expected)));
    const std::string sid = expected == kLogonSidLearnt ? Unescaped(report.substr(0, report.size() - 2)) : "";
    Check(call.sid == sid, row, sid.empty() ? "nothing handed over, " + std::to_string(call.sid.size()) + " bytes"
                                            : "handed over " + call.sid + (call.sid == sid ? "" : ", not " + sid));
    // One that hangs after a report past the bound is refused at once.
    if (outcome == "refused" && report.find("\\h") != std::string::npos) {
      Check(elapsedMs < limitMs, row, "refused after " + std::to_string(elapsedMs) + " ms, limit " +
                                          std::to_string(limitMs) + " ms");
    }
  }
  Check(rowCount > 0, "the table", std::to_string(rowCount) + " rows");

  // A program that hangs and cannot be ended: the call says so, once the limit
  // has passed, and leaves it in its job, which ends it as the call returns.
  SetEnvironmentVariableW(L"STAND_IN_REPORT", nullptr);
  SetEnvironmentVariableW(L"STAND_IN_EXIT", nullptr);
  SetEnvironmentVariableW(L"STAND_IN_HANG", L"1");
  FailKills(true);
  const Call call = CallWithin(standIn, limitMs, "a program that cannot be ended");
  FailKills(false);
  SetEnvironmentVariableW(L"STAND_IN_HANG", nullptr);
  Check(call.status == kLogonSidUnwatched && call.sid.empty(), "a program that cannot be ended",
        "status " + std::to_string(call.status) + ", " + std::to_string(call.sid.size()) + " bytes handed over");

  // In its job before its first thread runs, even where the job comes a
  // second late: started suspended, the stand-in's TLS callback finds the
  // job, and the stand-in reports S-1-5-5-1-0 ("\\j", stand_in.cpp).
  SetEnvironmentVariableW(L"STAND_IN_REPORT", L"S-1-5-5-\\j-0\\0");
  DelayJobAssignments(1000);
  const Call inJob = CallWithin(standIn, limitMs, "in its job before its first thread runs");
  DelayJobAssignments(0);
  SetEnvironmentVariableW(L"STAND_IN_REPORT", nullptr);
  Check(inJob.status == kLogonSidLearnt && inJob.sid == "S-1-5-5-1-0", "in its job before its first thread runs",
        "status " + std::to_string(inJob.status) + ", handed over '" + inJob.sid + "' (S-1-5-5-1-0: in the job)");

  std::printf("%d check(s) failed\n", failures);
  return failures == 0 ? 0 : 1;
}
