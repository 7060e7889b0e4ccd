// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// A DLL beside a test installer whose copy of LogonSid.nsh calls it in place
// of kernel32 for the calls that put the program into its job and end it
// (recipe_test.sh makes the copy; nsis_doubles.def gives the names). They
// pass through to the real API unless the installer's environment says
// otherwise, as a case of table.nsi sets it:
//   DOUBLE_ASSIGN_DELAY_MS  the job's assignment is held up this long, so
//                           that a program not started suspended runs first
//   DOUBLE_KILLS=fail       every kill fails (ERROR_ACCESS_DENIED); the
//                           program is ended for real DOUBLE_LATE_KILL_MS
//                           later, so that a caller that waits after a
//                           failed kill ends late rather than never
#include <windows.h>

#include <cwchar>

namespace {

// The environment variable NAME as a number, or 0.
DWORD NumberFromEnvironment(const wchar_t* name) {
  wchar_t value[16] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 16);
  return length > 0 && length < 16 ? static_cast<DWORD>(std::wcstoul(value, nullptr, 10)) : 0;
}

bool KillsFail() {
  wchar_t value[8] = {};
  return GetEnvironmentVariableW(L"DOUBLE_KILLS", value, 8) == 4 && std::wcscmp(value, L"fail") == 0;
}

struct LateKill {
  HANDLE target;
  bool isJob;
};

DWORD WINAPI KillLate(void* parameter) {
  const LateKill* kill = static_cast<LateKill*>(parameter);
  Sleep(NumberFromEnvironment(L"DOUBLE_LATE_KILL_MS"));
  if (kill->isJob) {
    TerminateJobObject(kill->target, 1);
  } else {
    TerminateProcess(kill->target, 1);
  }
  CloseHandle(kill->target);
  delete kill;
  return 0;
}

// Fails the kill of TARGET, which is ended later by a copy of its handle.
BOOL FailKill(HANDLE target, bool isJob) {
  LateKill* kill = new LateKill{nullptr, isJob};
  if (DuplicateHandle(GetCurrentProcess(), target, GetCurrentProcess(), &kill->target, 0, FALSE,
                      DUPLICATE_SAME_ACCESS)) {
    const HANDLE thread = CreateThread(nullptr, 0, KillLate, kill, 0, nullptr);
    if (thread != nullptr) {
      CloseHandle(thread);
    } else {
      CloseHandle(kill->target);
      delete kill;
    }
  } else {
    delete kill;
  }
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

}  // namespace

extern "C" BOOL WINAPI DoubleAssignProcessToJobObject(HANDLE job, HANDLE process) {
  Sleep(NumberFromEnvironment(L"DOUBLE_ASSIGN_DELAY_MS"));
  return AssignProcessToJobObject(job, process);
}

extern "C" BOOL WINAPI DoubleTerminateJobObject(HANDLE job, UINT exitCode) {
  return KillsFail() ? FailKill(job, true) : TerminateJobObject(job, exitCode);
}

extern "C" BOOL WINAPI DoubleTerminateProcess(HANDLE process, UINT exitCode) {
  return KillsFail() ? FailKill(process, false) : TerminateProcess(process, exitCode);
}
