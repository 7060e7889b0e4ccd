// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "dll_search.h"

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Looked up, not imported: an import that a Windows lacks would stop the
// program from starting there.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() {
  const HMODULE kernel32 = GetModuleHandleW(L"kernel32.dll");
  if (kernel32 == nullptr) {
    return nullptr;
  }
  const FARPROC found = GetProcAddress(kernel32, "SetDefaultDllDirectories");
  return reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

bool RestrictDllSearch() {
  const SetDefaultDllDirectoriesFunction setDefaultDllDirectories = FindSetDefaultDllDirectories();
  if (setDefaultDllDirectories != nullptr && setDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    return true;
  }
  return SetDllDirectoryW(L"") != FALSE;
}

HMODULE LoadSystemLibrary(LPCWSTR name) {
  const HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) {
    return module;
  }
  // A system without KB2533623 does not know the flag: name the file by its
  // full path, and have the DLLs it imports looked for in its own folder (the
  // system directory) before the program's. A fixed buffer, since this runs
  // where memory may have run out.
  wchar_t path[MAX_PATH];
  const UINT folderLength = GetSystemDirectoryW(path, MAX_PATH);
  const int nameLength = lstrlenW(name);
  if (folderLength == 0 || folderLength + 1 + nameLength >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return nullptr;
  }
  path[folderLength] = L'\\';
  lstrcpyW(path + folderLength + 1, name);
  return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
