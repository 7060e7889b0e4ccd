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

using MessageBoxWFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
using GetProcessWindowStationFunction = HWINSTA(WINAPI*)();
using GetUserObjectInformationWFunction = BOOL(WINAPI*)(HANDLE, int, PVOID, DWORD, LPDWORD);

MessageBoxWFunction messageBoxW = nullptr;
GetProcessWindowStationFunction getProcessWindowStation = nullptr;
GetUserObjectInformationWFunction getUserObjectInformationW = nullptr;

template <typename Function>
Function FindFunction(HMODULE module, const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The box takes all three calls or none: with only some of them it could be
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
      const auto box = FindFunction<MessageBoxWFunction>(user32, "MessageBoxW");
      const auto station = FindFunction<GetProcessWindowStationFunction>(user32, "GetProcessWindowStation");
      const auto flags = FindFunction<GetUserObjectInformationWFunction>(user32, "GetUserObjectInformationW");
      if (box == nullptr || station == nullptr || flags == nullptr) {
        cause = ERROR_PROC_NOT_FOUND;
      } else {
        messageBoxW = box;
        getProcessWindowStation = station;
        getUserObjectInformationW = flags;
      }
    }
  }
  if (messageBoxW == nullptr) {
    SetLastError(cause);
    return false;
  }
  return true;
}

// Each fails as the real call fails, with the cause in the last-error value,
// when user32 cannot be had.
int WINAPI DeferredMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
  return HaveUser32() ? messageBoxW(owner, text, caption, style) : 0;
}

HWINSTA WINAPI DeferredGetProcessWindowStation() {
  return HaveUser32() ? getProcessWindowStation() : nullptr;
}

BOOL WINAPI DeferredGetUserObjectInformationW(HANDLE object, int index, PVOID info, DWORD length, LPDWORD needed) {
  return HaveUser32() ? getUserObjectInformationW(object, index, info, length, needed) : FALSE;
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
}
