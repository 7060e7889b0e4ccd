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

// What one late end needs: a copy of the job's or the process's handle.
struct Ending {
  HANDLE object;
  UINT exitCode;
  bool job;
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
  delete ending;
  return 0;
}

BOOL StartEnding(HANDLE object, UINT exitCode, bool job) {
  HANDLE copy = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), object, GetCurrentProcess(), &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    return FALSE;
  }
  Ending* ending = new (std::nothrow) Ending{copy, exitCode, job};
  const HANDLE thread = ending == nullptr ? nullptr : CreateThread(nullptr, 0, EndLater, ending, 0, nullptr);
  if (thread == nullptr) {
    CloseHandle(copy);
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
