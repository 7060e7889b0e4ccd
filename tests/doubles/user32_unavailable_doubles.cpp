// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define USER32_UNAVAILABLE_DOUBLES_IMPLEMENTATION
#include "user32_unavailable_doubles.h"

namespace {

// The space-separated names in the test variable, each one a DLL's file name
// or a function's name. Kept in a fixed buffer: the box's way to user32 may
// run after memory has run out.
bool IsMadeUnavailable(const char* name) {
  char names[512];
  const DWORD length = GetEnvironmentVariableA("LOGONSID_TEST_UNAVAILABLE", names, sizeof names);
  if (length == 0 || length >= sizeof names) {
    return false;
  }
  const int nameLength = lstrlenA(name);
  for (const char* start = names; *start != '\0';) {
    const char* end = start;
    while (*end != '\0' && *end != ' ') {
      ++end;
    }
    if (end - start == nameLength && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, start, nameLength, name,
                                                    nameLength) == CSTR_EQUAL) {
      return true;
    }
    start = *end == ' ' ? end + 1 : end;
  }
  return false;
}

// The file name at the end of a path, narrowed; DLL names are ASCII.
void FileNameOf(LPCWSTR path, char* name, int size) {
  LPCWSTR start = path;
  for (LPCWSTR at = path; *at != L'\0'; ++at) {
    if (*at == L'\\' || *at == L'/') {
      start = at + 1;
    }
  }
  int i = 0;
  for (; start[i] != L'\0' && i < size - 1; ++i) {
    name[i] = static_cast<char>(start[i]);
  }
  name[i] = '\0';
}

}  // namespace

FARPROC WINAPI User32UnavailableGetProcAddress(HMODULE module, LPCSTR name) {
  // A name, not an ordinal, is in the high word's range.
  const bool byName = (reinterpret_cast<ULONG_PTR>(name) >> 16) != 0;
  if (byName && IsMadeUnavailable(name)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return GetProcAddress(module, name);
}

HMODULE WINAPI User32UnavailableLoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags) {
  char fileName[MAX_PATH];
  FileNameOf(name, fileName, MAX_PATH);
  if (IsMadeUnavailable(fileName)) {
    // What a DLL whose initialisation fails leaves behind.
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  return LoadLibraryExW(name, reserved, flags);
}
