// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define WINDOWS7_DOUBLES_IMPLEMENTATION
#include "windows7_doubles.h"

FARPROC WINAPI Windows7GetProcAddress(HMODULE module, LPCSTR name) {
  // A name, not an ordinal, is in the high word's range.
  const bool byName = (reinterpret_cast<ULONG_PTR>(name) >> 16) != 0;
  if (byName && lstrcmpA(name, "SetDefaultDllDirectories") == 0) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return GetProcAddress(module, name);
}

HMODULE WINAPI Windows7LoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags) {
  // The LOAD_LIBRARY_SEARCH_* flags, which such a system rejects.
  if ((flags & 0xFFFFFF00) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryExW(name, reserved, flags);
}
