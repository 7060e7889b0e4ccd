// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "report.h"

#include <windows.h>
#include <sddl.h>

#include <memory>
#include <new>
#include <string>

#include "logon_sid.h"
#include "text_conv.h"

namespace {

using LogonSid = std::unique_ptr<void, decltype(&ReleaseLogonSid)>;
using SystemText = std::unique_ptr<wchar_t, decltype(&LocalFree)>;

// The token is needed only by the lookup, so it is closed right after it;
// the lookup's cause is read before the close can touch it.
bool LookUpOwnLogonSid(PSID* logonSid) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  const bool found = LookUpLogonSid(token, logonSid);
  const DWORD cause = GetLastError();
  CloseHandle(token);
  SetLastError(cause);
  return found;
}

// Takes the system's text into a string of our own; the system's storage is
// released as soon as the copy is made.
bool ConvertSidToText(PSID sid, std::wstring* text) {
  LPWSTR converted = nullptr;
  if (!ConvertSidToStringSidW(sid, &converted)) {
    return false;
  }
  const SystemText owned(converted, &LocalFree);
  text->assign(owned.get());
  return true;
}

// A parent may attach no handle at all, and GetStdHandle answers a failure
// with INVALID_HANDLE_VALUE; neither is a handle of the process's to close.
bool IsAttachedHandle(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Both standard handles are fetched before the write and both are closed
// after it, whatever the write did: a parent reading a pipe sees the end of
// the data at once. A parent may pass one handle as both; closing it twice
// would close a value that no longer names it, which strict handle checking
// turns into an exception. The terminating NUL of the string is part of the
// report.
bool WriteReport(const std::string& report) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD written = 0;
  const bool wrote =
      WriteFile(output, report.c_str(), static_cast<DWORD>(report.size() + 1), &written, nullptr) != FALSE;
  if (IsAttachedHandle(output)) {
    CloseHandle(output);
  }
  if (IsAttachedHandle(input) && input != output) {
    CloseHandle(input);
  }
  return wrote;
}

// Windows honours a folder or file named <the program's path>.local beside
// the program ahead of the restricted DLL search: the Common Controls that
// the box loads through the manifest would come from there. So beside one
// there is no box. A fixed buffer, since this may run after memory has run
// out; a path too long for it, or a look-up that cannot say "not there",
// counts as one being there.
bool IsRedirectedLocally() {
  const wchar_t suffix[] = L".local";
  const DWORD suffixLength = ARRAYSIZE(suffix) - 1;
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  if (length == 0 || length + suffixLength >= MAX_PATH) {
    return true;
  }
  lstrcpyW(path + length, suffix);
  if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// Installers also run unattended, from services as SYSTEM in session 0,
// whose desktops no one has seen since Vista, or on a window station of
// their own that is not visible.
bool IsOnUnseenStation() {
  DWORD session = 0;
  if (ProcessIdToSessionId(GetCurrentProcessId(), &session) && session == 0) {
    return true;
  }
  // The process's own station: not to be closed.
  const HWINSTA station = GetProcessWindowStation();
  USEROBJECTFLAGS flags = {};
  if (station == nullptr || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) {
    return false;
  }
  return (flags.dwFlags & WSF_VISIBLE) == 0;
}

// A parent may start the program on a desktop of its own that no one
// switches to (a sandbox, a remote-management agent, a kiosk shell). The box
// stays where a person may come back to it: behind a screen saver, or on a
// locked workstation, whose secure desktop takes the input and cannot be
// opened. Windows names objects without regard to case.
bool IsOffTheInputDesktop() {
  // The thread's own desktop: not to be closed.
  const HDESK own = GetThreadDesktop(GetCurrentThreadId());
  wchar_t ownName[MAX_PATH];
  if (own == nullptr || !GetUserObjectInformationW(own, UOI_NAME, ownName, sizeof ownName, nullptr)) {
    return false;
  }
  const HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (input == nullptr) {
    return false;
  }
  wchar_t inputName[MAX_PATH];
  const bool named = GetUserObjectInformationW(input, UOI_NAME, inputName, sizeof inputName, nullptr) != FALSE;
  CloseDesktop(input);
  if (!named || CompareStringOrdinal(ownName, -1, inputName, -1, TRUE) == CSTR_EQUAL) {
    return false;
  }
  BOOL screenSaverRunning = FALSE;
  return SystemParametersInfoW(SPI_GETSCREENSAVERRUNNING, 0, &screenSaverRunning, 0) && !screenSaverRunning;
}

// A box where no one can see it would be waited on forever, and one beside a
// redirection could run code from the program's folder. Where it cannot be
// told whether anyone sees the box, it is taken to be seen. The redirection
// is asked first, before anything loads user32.
bool IsBoxUnsafeOrUnseen() {
  return IsRedirectedLocally() || IsOnUnseenStation() || IsOffTheInputDesktop();
}

// Where the box is left out, the failure goes on as after a dismissed one.
bool ShowErrorBox(DWORD error) {
  if (IsBoxUnsafeOrUnseen()) {
    return false;
  }
  return MessageBoxW(nullptr, SystemErrorText(error).c_str(), L"Install Bootstrap", MB_OK) != 0;
}

// The whole task, but for running out of memory: the strings throw then.
bool ReportOrShowCause() {
  PSID found = nullptr;
  if (!LookUpOwnLogonSid(&found)) {
    ShowErrorBox(GetLastError());
    return false;
  }
  // Freed when the report is done, after the write and the closes.
  const LogonSid logonSid(found, &ReleaseLogonSid);
  std::wstring text;
  if (!ConvertSidToText(logonSid.get(), &text)) {
    ShowErrorBox(GetLastError());
    return false;
  }
  // A failed write is not the program's to report: the parent sees it in the
  // data it did not get.
  WriteReport(NarrowToAscii(text));
  return true;
}

}  // namespace

// Memory that does not come is a failure like any other. Every string is
// built before the write, so nothing has been written then, and what was
// taken has been given back on the way out. The box's own text needs memory
// too; without it the program still fails, only without a box.
bool ReportLogonSid() {
  try {
    return ReportOrShowCause();
  } catch (const std::bad_alloc&) {
  }
  try {
    ShowErrorBox(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::bad_alloc&) {
  }
  return false;
}
