// User32 serves only the error box, so the program does not import it: a
// run that succeeds never pays for loading it. The program's calls to
// MessageBoxW go, as all imported calls do, through the import slot the
// compiler names; this file fills that slot itself with a function that loads
// user32 when the box is first needed.
//
// It is loaded from the system directory by its full path, never from the
// program's own folder (which anyone may have written to) nor the current
// directory, and it stays loaded for the rest of the process, as an import
// would.
#include <windows.h>

#include <string>

namespace {

using MessageBoxWFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);

HMODULE LoadUser32FromSystemDirectory() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return nullptr;
  }
  return LoadLibraryW((std::wstring(folder, length) + L"\\user32.dll").c_str());
}

// Fails as MessageBoxW fails, with 0 and the cause in the last-error value.
int WINAPI DeferredMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
  const HMODULE user32 = LoadUser32FromSystemDirectory();
  if (user32 == nullptr) {
    return 0;
  }
  const FARPROC found = GetProcAddress(user32, "MessageBoxW");
  if (found == nullptr) {
    return 0;
  }
  const auto messageBox = reinterpret_cast<MessageBoxWFunction>(reinterpret_cast<void (*)()>(found));
  return messageBox(owner, text, caption, style);
}

}  // namespace

// The import slot of MessageBoxW, under the name the compiler gives it.
#if defined(_WIN64)
#define MESSAGE_BOX_IMPORT_SLOT "__imp_MessageBoxW"
#else
#define MESSAGE_BOX_IMPORT_SLOT "__imp__MessageBoxW@16"
#endif
extern "C" {
MessageBoxWFunction messageBoxImportSlot __asm__(MESSAGE_BOX_IMPORT_SLOT) = DeferredMessageBoxW;
}
