// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "error_box.h"

#include "text_conv.h"

namespace {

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

// In the order error_box.h gives; the redirection is asked first, before
// anything loads user32.
bool IsBoxUnsafeOrUnseen() {
  return IsRedirectedLocally() || IsOnUnseenStation() || IsOffTheInputDesktop();
}

}  // namespace

bool ShowErrorBox(DWORD error) {
  if (IsBoxUnsafeOrUnseen()) {
    return false;
  }
  return MessageBoxW(nullptr, SystemErrorText(error).c_str(), L"Install Bootstrap", MB_OK) != 0;
}

