// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The kills as Windows documents them, for a library that declares its
// Windows calls by DLL name (LogonSid.isi, in a test copy that names this
// DLL): TerminateJobObject and TerminateProcess start the end and return,
// and the process ends after that. Under Wine it has ended before the call
// returns, so a parent that never waits for the program it ended passes
// there; with these calls it ends half a second after the call, and such a
// parent returns while the program still holds what it was given. The
// object's handle is duplicated, so that a parent closing its own (the job's
// last, which would end it) does not end it first.
#include <windows.h>

#include <new>

namespace {

// What one late end needs: a copy of the job's or the process's handle, and
// a reference to this DLL, which its thread holds until it has ended, so that
// a parent unloading the DLL does not pull its code from under the thread.
struct Ending {
  HANDLE object;
  UINT exitCode;
  bool job;
  HMODULE self;
};

constexpr DWORD kEndAfterMs = 500;

DWORD WINAPI EndLater(void* context) {
  const Ending* ending = static_cast<Ending*>(context);
  Sleep(kEndAfterMs);
  if (ending->job) {
    TerminateJobObject(ending->object, ending->exitCode);
  } else {
    TerminateProcess(ending->object, ending->exitCode);
  }
  CloseHandle(ending->object);
  const HMODULE self = ending->self;
  delete ending;
  FreeLibraryAndExitThread(self, 0);
}

BOOL StartEnding(HANDLE object, UINT exitCode, bool job) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), object, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return FALSE;
  }
  HMODULE self = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&EndLater), &self)) {
    CloseHandle(copy);
    return FALSE;
  }
  Ending* ending = new (std::nothrow) Ending{copy, exitCode, job, self};
  const HANDLE thread = ending == nullptr ? nullptr : CreateThread(nullptr, 0, EndLater, ending, 0, nullptr);
  if (thread == nullptr) {
    CloseHandle(copy);
    FreeLibrary(self);
    delete ending;
    return FALSE;
  }
  CloseHandle(thread);
  return TRUE;
}

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI TerminateJobObjectLater(HANDLE job, UINT exitCode) {
  return StartEnding(job, exitCode, true);
}

extern "C" __declspec(dllexport) BOOL WINAPI TerminateProcessLater(HANDLE process, UINT exitCode) {
  return StartEnding(process, exitCode, false);
}
