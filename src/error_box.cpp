// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "error_box.h"

#include "text_conv.h"

namespace {

// The program's path, ".local" and the NUL, for any path Windows allows
// (32,767 units with its NUL). Static: this may run after memory has run out,
// and 64 KiB on the stack would overrun what the stack has committed.
wchar_t localPath[32767 + 7];

// Windows may honour a folder or file named <the program's path>.local
// beside the program ahead of the restricted DLL search, for the Common
// Controls that the box loads.
bool IsRedirectedLocally() {
  const wchar_t suffix[] = L".local";
  const DWORD suffixLength = ARRAYSIZE(suffix) - 1;
  const DWORD length = GetModuleFileNameW(nullptr, localPath, ARRAYSIZE(localPath));
  if (length == 0 || length + suffixLength >= ARRAYSIZE(localPath)) {
    return true;
  }
  lstrcpyW(localPath + length, suffix);
  if (GetFileAttributesW(localPath) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  const DWORD error = GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// Installers also run unattended, from services as SYSTEM in session 0,
// whose desktops no one has seen since Vista.
bool IsInSessionZero() {
  DWORD session = 0;
  return ProcessIdToSessionId(GetCurrentProcessId(), &session) && session == 0;
}

// A parent that passes SW_HIDE has asked for the program's windows hidden,
// and Windows gives a process's first window the state its parent passed: a
// box then may be waited on, unseen, until the parent gives up.
bool IsHiddenByParent() {
  STARTUPINFOW startup = {};
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 && startup.wShowWindow == SW_HIDE;
}

// A window station a parent made for itself is not visible: no one sees its
// desktops.
bool IsOnInvisibleStation() {
  // The process's own station: not to be closed.
  const HWINSTA station = GetProcessWindowStation();
  USEROBJECTFLAGS flags = {};
  if (station == nullptr || !GetUserObjectInformationW(station, UOI_FLAGS, &flags, sizeof flags, nullptr)) {
    return false;
  }
  return (flags.dwFlags & WSF_VISIBLE) == 0;
}

// Windows names objects without regard to case.
bool IsSameName(const wchar_t* name, const wchar_t* other) {
  return CompareStringOrdinal(name, -1, other, -1, TRUE) == CSTR_EQUAL;
}

// Whoever works on Default comes back to it from Winlogon's desktop or the
// screen saver's; a desktop of a parent's own is seen only while it takes
// the input.
bool IsOffTheInputDesktop() {
  // The thread's own desktop: not to be closed.
  const HDESK own = GetThreadDesktop(GetCurrentThreadId());
  wchar_t ownName[MAX_PATH];
  if (own == nullptr || !GetUserObjectInformationW(own, UOI_NAME, ownName, sizeof ownName, nullptr)) {
    return false;
  }
  // On Default, whatever takes the input, the box is kept: no need to ask.
  if (IsSameName(ownName, L"Default")) {
    return false;
  }
  const HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (input == nullptr) {
    return true;
  }
  wchar_t inputName[MAX_PATH];
  const bool named = GetUserObjectInformationW(input, UOI_NAME, inputName, sizeof inputName, nullptr) != FALSE;
  CloseDesktop(input);
  return !named || !IsSameName(ownName, inputName);
}

// In the order error_box.h gives; the first three before anything loads
// user32.
bool IsBoxUnsafeOrUnseen() {
  return IsRedirectedLocally() || IsInSessionZero() || IsHiddenByParent() || IsOnInvisibleStation() ||
         IsOffTheInputDesktop();
}

}  // namespace

bool ShowErrorBox(DWORD error) {
  if (IsBoxUnsafeOrUnseen()) {
    return false;
  }
  return MessageBoxW(nullptr, SystemErrorText(error).c_str(), L"Install Bootstrap", MB_OK) != 0;
}

