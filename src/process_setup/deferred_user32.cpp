// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// User32 serves only the error box, so the program does not import it: a run
// that succeeds never pays for loading it. The program's calls to user32 go,
// as all imported calls do, through the import slots the compiler names; this
// file fills those slots itself with functions that load user32 from the
// system directory when it is first needed and then pass the call on. It stays
// loaded for the rest of the process, as an import would.
//
// Nothing here allocates or throws: it may run after memory has run out.
#include <windows.h>

#include "dll_search.h"

namespace {

// DLLs that user32 and the themed controls load by bare name while a box is
// shown, some of them as delay-loaded imports. Loaded from the system
// directory first, they are found among the loaded modules when asked for by
// name, and no search takes place: that holds where the DLL search cannot be
// restricted (Windows 7 without KB2533623) and for loaders that do not apply
// the restriction to delay-loaded imports (Wine's).
const wchar_t* const kLoadedByTheBox[] = {
    L"imm32.dll", L"version.dll", L"uxtheme.dll", L"dwmapi.dll", L"msimg32.dll",
};

// The calls the box and its checks make, by their index in kUser32Calls.
enum User32Call {
  kMessageBoxW,
  kGetProcessWindowStation,
  kGetUserObjectInformationW,
  kGetThreadDesktop,
  kOpenInputDesktop,
  kCloseDesktop,
  kSystemParametersInfoW,
  kUser32CallCount,
};

const char* const kUser32Calls[kUser32CallCount] = {
    "MessageBoxW",      "GetProcessWindowStation", "GetUserObjectInformationW", "GetThreadDesktop",
    "OpenInputDesktop", "CloseDesktop",            "SystemParametersInfoW",
};

// Filled all at once, or left empty.
FARPROC user32Functions[kUser32CallCount] = {};

// The box takes all of the calls or none: with only some of them it could be
// shown where no one sees it, or asked about and then not shown. A user32
// that will not load (a service whose desktop heap is exhausted) or lacks one
// of them gives none, so the failure ends without a box. Tried once; the
// cause of a failure stays for every later call.
bool HaveUser32() {
  static bool tried = false;
  static DWORD cause = ERROR_SUCCESS;
  if (!tried) {
    tried = true;
    // Like user32, they stay loaded for the rest of the process; one missing
    // from the system directory is skipped.
    for (const wchar_t* dll : kLoadedByTheBox) {
      LoadSystemLibrary(dll);
    }
    const HMODULE user32 = LoadSystemLibrary(L"user32.dll");
    if (user32 == nullptr) {
      cause = GetLastError();
    } else {
      FARPROC found[kUser32CallCount] = {};
      bool complete = true;
      for (int call = 0; call < kUser32CallCount; ++call) {
        found[call] = GetProcAddress(user32, kUser32Calls[call]);
        complete = complete && found[call] != nullptr;
      }
      if (complete) {
        for (int call = 0; call < kUser32CallCount; ++call) {
          user32Functions[call] = found[call];
        }
      } else {
        cause = ERROR_PROC_NOT_FOUND;
      }
    }
  }
  // Filled all at once, so one slot tells for all of them.
  if (user32Functions[kMessageBoxW] == nullptr) {
    SetLastError(cause);
    return false;
  }
  return true;
}

// The found function, as the type of the deferred one that passes a call on
// to it.
template <typename Function>
Function User32Function(User32Call call, Function) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(user32Functions[call]));
}

// Each fails as the real call fails, with the cause in the last-error value,
// when user32 cannot be had.
int WINAPI DeferredMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
  return HaveUser32() ? User32Function(kMessageBoxW, &DeferredMessageBoxW)(owner, text, caption, style) : 0;
}

HWINSTA WINAPI DeferredGetProcessWindowStation() {
  return HaveUser32() ? User32Function(kGetProcessWindowStation, &DeferredGetProcessWindowStation)() : nullptr;
}

BOOL WINAPI DeferredGetUserObjectInformationW(HANDLE object, int index, PVOID info, DWORD length, LPDWORD needed) {
  return HaveUser32() ? User32Function(kGetUserObjectInformationW, &DeferredGetUserObjectInformationW)(
                            object, index, info, length, needed)
                      : FALSE;
}

HDESK WINAPI DeferredGetThreadDesktop(DWORD thread) {
  return HaveUser32() ? User32Function(kGetThreadDesktop, &DeferredGetThreadDesktop)(thread) : nullptr;
}

HDESK WINAPI DeferredOpenInputDesktop(DWORD flags, BOOL inherit, ACCESS_MASK access) {
  return HaveUser32() ? User32Function(kOpenInputDesktop, &DeferredOpenInputDesktop)(flags, inherit, access)
                      : nullptr;
}

BOOL WINAPI DeferredCloseDesktop(HDESK desktop) {
  return HaveUser32() ? User32Function(kCloseDesktop, &DeferredCloseDesktop)(desktop) : FALSE;
}

BOOL WINAPI DeferredSystemParametersInfoW(UINT action, UINT parameter, PVOID value, UINT update) {
  return HaveUser32() ? User32Function(kSystemParametersInfoW, &DeferredSystemParametersInfoW)(action, parameter,
                                                                                                value, update)
                      : FALSE;
}

}  // namespace

// The import slots, under the names the compiler gives them.
#if defined(_WIN64)
#define IMPORT_SLOT(name, argumentBytes) "__imp_" #name
#else
#define IMPORT_SLOT(name, argumentBytes) "__imp__" #name "@" #argumentBytes
#endif
extern "C" {
decltype(&DeferredMessageBoxW) messageBoxWSlot __asm__(IMPORT_SLOT(MessageBoxW, 16)) = DeferredMessageBoxW;
decltype(&DeferredGetProcessWindowStation) getProcessWindowStationSlot __asm__(
    IMPORT_SLOT(GetProcessWindowStation, 0)) = DeferredGetProcessWindowStation;
decltype(&DeferredGetUserObjectInformationW) getUserObjectInformationWSlot __asm__(
    IMPORT_SLOT(GetUserObjectInformationW, 20)) = DeferredGetUserObjectInformationW;
decltype(&DeferredGetThreadDesktop) getThreadDesktopSlot __asm__(IMPORT_SLOT(GetThreadDesktop, 4)) =
    DeferredGetThreadDesktop;
decltype(&DeferredOpenInputDesktop) openInputDesktopSlot __asm__(IMPORT_SLOT(OpenInputDesktop, 12)) =
    DeferredOpenInputDesktop;
decltype(&DeferredCloseDesktop) closeDesktopSlot __asm__(IMPORT_SLOT(CloseDesktop, 4)) = DeferredCloseDesktop;
decltype(&DeferredSystemParametersInfoW) systemParametersInfoWSlot __asm__(IMPORT_SLOT(SystemParametersInfoW, 16)) =
    DeferredSystemParametersInfoW;
}
