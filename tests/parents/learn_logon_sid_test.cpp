// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The example's C++ library around the stand-in, in one process: for each
// row of a table of reports.sh's form LearnLogonSid gives the status for the
// row's outcome, hands over the SID when, and only when, the report is one,
// and a report that hangs past the bound is refused before the limit; and
// where the program cannot be ended (the example's doubles fail every kill),
// it says so before the limit has passed twice, instead of waiting for ever;
// and the program is in its job before its first thread runs, even where the
// doubles hold up the job's assignment; where they refuse it, as Windows 7
// does, the program is ended alone at the limit; the calls, every row's
// included, leave no handle behind; kLogonSidStartHidden, and it alone,
// starts the program hidden; and a null argument or an unknown flag is
// refused with ERROR_INVALID_PARAMETER, nothing started.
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
  DWORD flags;
  std::string sid;
  LogonSidStatus status;
  DWORD error;
};

DWORD WINAPI MakeCall(void* argument) {
  const auto call = static_cast<Call*>(argument);
  call->status = LearnLogonSid(call->program, call->limitMs, call->flags, &call->sid);
  call->error = GetLastError();
  return 0;
}

// Calls LearnLogonSid on another thread, and ends this process when it has
// not returned by twice the limit and a margin, the call still waiting.
Call CallWithin(const wchar_t* program, DWORD limitMs, const std::string& row, DWORD flags = 0) {
  Call call = {program, limitMs, flags, std::string(), kLogonSidUnwatched, ERROR_SUCCESS};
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

// The handles this process holds, as the system's table of every process's
// handles lists them (GetProcessHandleCount gives 0 under Wine).
ULONG CountOwnHandles() {
  struct HandleEntry {
    USHORT processId;
    USHORT creatorBackTraceIndex;
    UCHAR objectTypeIndex;
    UCHAR handleAttributes;
    USHORT handleValue;
    void* object;
    ULONG grantedAccess;
  };
  struct HandleTable {
    ULONG count;
    HandleEntry entries[1];
  };
  using Query = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
  const auto query = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  constexpr ULONG kSystemHandleInformation = 16;
  constexpr LONG kInfoLengthMismatch = static_cast<LONG>(0xC0000004);
  std::string buffer(1 << 16, '\0');
  ULONG needed = 0;
  LONG result = kInfoLengthMismatch;
  while (query != nullptr && (result = query(kSystemHandleInformation, &buffer[0], static_cast<ULONG>(buffer.size()),
                                             &needed)) == kInfoLengthMismatch) {
    buffer.resize(buffer.size() * 2);
  }
  if (query == nullptr || result < 0) {
    return 0;
  }
  const auto table = reinterpret_cast<const HandleTable*>(buffer.data());
  ULONG own = 0;
  for (ULONG i = 0; i < table->count; ++i) {
    own += table->entries[i].processId == static_cast<USHORT>(GetCurrentProcessId()) ? 1 : 0;
  }
  return own;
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
  // Counted once the first call has loaded what every call shares.
  ULONG handlesBefore = 0;
  while (std::getline(rows, line)) {
    if (rowCount == 1) {
      handlesBefore = CountOwnHandles();
    }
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
  const ULONG handlesAfter = CountOwnHandles();
  Check(handlesBefore > 0 && handlesAfter == handlesBefore, "the table",
        std::to_string(handlesBefore) + " handles after its first row, " + std::to_string(handlesAfter) +
            " after its last");

  // A null argument or an unknown flag: refused before anything is started.
  struct Refused {
    const wchar_t* program;
    DWORD flags;
    bool withSid;
    const char* row;
  };
  for (const Refused& refused : {Refused{nullptr, 0, true, "a null program path"},
                                 Refused{standIn, 0, false, "a null sid"},
                                 Refused{standIn, 0x2, true, "an unknown flag"}}) {
    std::string sid = "left over";
    const LogonSidStatus status = LearnLogonSid(refused.program, limitMs, refused.flags, refused.withSid ? &sid : nullptr);
    const DWORD error = GetLastError();
    Check(status == kLogonSidNoReport && error == ERROR_INVALID_PARAMETER && (!refused.withSid || sid.empty()),
          refused.row, "status " + std::to_string(status) + ", error " + std::to_string(error) + ", " +
                           (refused.withSid ? std::to_string(sid.size()) + " bytes handed over" : "no sid"));
  }

  // What the stand-in was started with, S-1-5-5-dwFlags-wShowWindow:
  // standard handles alone, and STARTF_USESHOWWINDOW with SW_HIDE only when
  // asked to start it hidden.
  SetEnvironmentVariableW(L"STAND_IN_EXIT", nullptr);
  SetEnvironmentVariableW(L"STAND_IN_REPORT", L"S-1-5-5-\\f-\\w\\0");
  for (const DWORD flags : {DWORD{0}, kLogonSidStartHidden}) {
    const std::string row = flags == 0 ? "started with no flag" : "started with kLogonSidStartHidden";
    const std::string expected = "S-1-5-5-" + std::to_string(STARTF_USESTDHANDLES | (flags != 0 ? STARTF_USESHOWWINDOW : 0)) +
                                 "-" + std::to_string(flags != 0 ? SW_HIDE : 0);
    const Call started = CallWithin(standIn, limitMs, row, flags);
    Check(started.status == kLogonSidLearnt && started.sid == expected, row,
          "status " + std::to_string(started.status) + ", " + started.sid +
              (started.sid == expected ? "" : ", not " + expected) + " (dwFlags-wShowWindow)");
  }
  SetEnvironmentVariableW(L"STAND_IN_REPORT", nullptr);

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

  // Outside the job, as on Windows 7 when the bootstrap is in one already: at
  // the limit the program alone is ended, and the call says the limit
  // passed, not waiting for a program a job it is not in could never end.
  SetEnvironmentVariableW(L"STAND_IN_HANG", L"1");
  RefuseJobAssignments(true);
  const ULONGLONG outsideStarted = GetTickCount64();
  const Call outside = CallWithin(standIn, limitMs, "outside the job");
  const ULONGLONG outsideMs = GetTickCount64() - outsideStarted;
  RefuseJobAssignments(false);
  SetEnvironmentVariableW(L"STAND_IN_HANG", nullptr);
  Check(outside.status == kLogonSidTimedOut && outsideMs < limitMs + 2000, "outside the job",
        "status " + std::to_string(outside.status) + " after " + std::to_string(outsideMs) + " ms (limit " +
            std::to_string(limitMs) + " ms)");

  std::printf("%d check(s) failed\n", failures);
  return failures == 0 ? 0 : 1;
}
