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

FARPROC FindInUser32(const char* name) {
  static HMODULE user32 = nullptr;
  if (user32 == nullptr) {
    // Like user32, they stay loaded for the rest of the process; one missing
    // from the system directory is skipped.
    for (const wchar_t* dll : kLoadedByTheBox) {
      LoadSystemLibrary(dll);
    }
    user32 = LoadSystemLibrary(L"user32.dll");
  }
  return user32 != nullptr ? GetProcAddress(user32, name) : nullptr;
}

template <typename Function>
Function FindFunctionInUser32(const char* name) {
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(FindInUser32(name)));
}

// Each fails as the real call fails, with the cause in the last-error value,
// when user32 or the function cannot be had.
int WINAPI DeferredMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
  const auto call = FindFunctionInUser32<decltype(&DeferredMessageBoxW)>("MessageBoxW");
  return call != nullptr ? call(owner, text, caption, style) : 0;
}

HWINSTA WINAPI DeferredGetProcessWindowStation() {
  const auto call = FindFunctionInUser32<decltype(&DeferredGetProcessWindowStation)>("GetProcessWindowStation");
  return call != nullptr ? call() : nullptr;
}

BOOL WINAPI DeferredGetUserObjectInformationW(HANDLE object, int index, PVOID info, DWORD length, LPDWORD needed) {
  const auto call = FindFunctionInUser32<decltype(&DeferredGetUserObjectInformationW)>("GetUserObjectInformationW");
  return call != nullptr ? call(object, index, info, length, needed) : FALSE;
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
