// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// A DLL that a test installer's copy of LogonSid.nsh (or of LogonSid.isi,
// for its kills) calls in place of kernel32 for the calls that put the
// program into its job and end it (recipe_test.sh makes the copies;
// nsis_doubles.def gives the names). They pass through to the real API
// unless the installer's environment says otherwise, as a case of table.nsi
// or table.iss sets it:
//   DOUBLE_ASSIGN_DELAY_MS  the job's assignment is held up this long, so
//                           that a program not started suspended runs first
//   DOUBLE_KILLS=fail       every kill fails (ERROR_ACCESS_DENIED); the
//                           program is ended for real DOUBLE_LATE_KILL_MS
//                           later, so that a caller that waits after a
//                           failed kill ends late rather than never
//   DOUBLE_KILLS=late       every kill succeeds, and the program ends
//                           DOUBLE_LATE_KILL_MS after it has returned, as
//                           Windows may end it (Wine ends it before), so
//                           that a caller that does not wait for the end
//                           returns while the program still runs
#include <windows.h>

#include <cwchar>

namespace {

// The environment variable NAME as a number, or 0.
DWORD NumberFromEnvironment(const wchar_t* name) {
  wchar_t value[16] = {};
  const DWORD length = GetEnvironmentVariableW(name, value, 16);
  return length > 0 && length < 16 ? static_cast<DWORD>(std::wcstoul(value, nullptr, 10)) : 0;
}

// DOUBLE_KILLS: "fail", "late", or anything else for the real kills.
bool KillsAre(const wchar_t* mode) {
  wchar_t value[8] = {};
  const DWORD length = GetEnvironmentVariableW(L"DOUBLE_KILLS", value, 8);
  return length > 0 && length < 8 && std::wcscmp(value, mode) == 0;
}

// A kill to come: a copy of the job's or the process's handle, and a
// reference to this DLL that its thread holds until it ends, so that an
// installer unloading the DLL meanwhile does not take its code away.
struct LateKill {
  HANDLE target;
  bool isJob;
  UINT exitCode;
  HMODULE self;
};

DWORD WINAPI KillLate(void* parameter) {
  const LateKill* kill = static_cast<LateKill*>(parameter);
  Sleep(NumberFromEnvironment(L"DOUBLE_LATE_KILL_MS"));
  if (kill->isJob) {
    TerminateJobObject(kill->target, kill->exitCode);
  } else {
    TerminateProcess(kill->target, kill->exitCode);
  }
  CloseHandle(kill->target);
  const HMODULE self = kill->self;
  delete kill;
  FreeLibraryAndExitThread(self, 0);
}

// Ends TARGET DOUBLE_LATE_KILL_MS from now, through a copy of its handle;
// false when that cannot be arranged.
bool KillLater(HANDLE target, bool isJob, UINT exitCode) {
  LateKill* kill = new LateKill{nullptr, isJob, exitCode, nullptr};
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&KillLate), &kill->self)) {
    delete kill;
    return false;
  }
  if (DuplicateHandle(GetCurrentProcess(), target, GetCurrentProcess(), &kill->target, 0, FALSE,
                      DUPLICATE_SAME_ACCESS)) {
    const HANDLE thread = CreateThread(nullptr, 0, KillLate, kill, 0, nullptr);
    if (thread != nullptr) {
      CloseHandle(thread);
      return true;
    }
    CloseHandle(kill->target);
  }
  FreeLibrary(kill->self);
  delete kill;
  return false;
}

// Fails the kill of TARGET, which is ended later.
BOOL FailKill(HANDLE target, bool isJob) {
  KillLater(target, isJob, 1);
  SetLastError(ERROR_ACCESS_DENIED);
  return FALSE;
}

// The kill of TARGET done late: it succeeds, and TARGET ends afterwards.
BOOL LateKillOf(HANDLE target, bool isJob, UINT exitCode) {
  return KillLater(target, isJob, exitCode) ? TRUE : FALSE;
}

}  // namespace

extern "C" BOOL WINAPI DoubleAssignProcessToJobObject(HANDLE job, HANDLE process) {
  Sleep(NumberFromEnvironment(L"DOUBLE_ASSIGN_DELAY_MS"));
  return AssignProcessToJobObject(job, process);
}

extern "C" BOOL WINAPI DoubleTerminateJobObject(HANDLE job, UINT exitCode) {
  return KillsAre(L"fail")   ? FailKill(job, true)
         : KillsAre(L"late") ? LateKillOf(job, true, exitCode)
                             : TerminateJobObject(job, exitCode);
}

extern "C" BOOL WINAPI DoubleTerminateProcess(HANDLE process, UINT exitCode) {
  return KillsAre(L"fail")   ? FailKill(process, false)
         : KillsAre(L"late") ? LateKillOf(process, false, exitCode)
                             : TerminateProcess(process, exitCode);
}
