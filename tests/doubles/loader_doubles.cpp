// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define DLL_SEARCH_DOUBLES_IMPLEMENTATION
#include "dll_search_doubles.h"

#include <cwchar>
#include <string>

#include "dll_search_control.h"

namespace {

DefaultDllDirectories defaultDllDirectories = DefaultDllDirectories::AsTheSystemHasIt;
DWORD setDllDirectoryError = ERROR_SUCCESS;
bool searchFlagsRefused = false;
bool systemDirectoryAnswered = false;
std::wstring systemDirectory;
std::wstring calls;

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
SetDefaultDllDirectoriesFunction systemSetDefaultDllDirectories = nullptr;

void Record(const std::wstring& call, bool passedThrough) {
  calls += call + L'\n';
  if (passedThrough) {
    const std::string line(call.begin(), call.end());
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), (line + '\n').data(), static_cast<DWORD>(line.size() + 1), &written,
              nullptr);
  }
}

std::wstring Hex(DWORD value) {
  wchar_t text[16];
  swprintf(text, sizeof text / sizeof *text, L"0x%08lX", value);
  return text;
}

std::wstring Quoted(LPCWSTR text) {
  return text == nullptr ? L"null" : L"\"" + std::wstring(text) + L"\"";
}

BOOL WINAPI DoubleSetDefaultDllDirectories(DWORD flags) {
  const bool passedThrough = defaultDllDirectories == DefaultDllDirectories::AsTheSystemHasIt;
  Record(L"SetDefaultDllDirectories(" + Hex(flags) + L")", passedThrough);
  switch (defaultDllDirectories) {
    case DefaultDllDirectories::Failing:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    case DefaultDllDirectories::AsTheSystemHasIt:
      return systemSetDefaultDllDirectories(flags);
    default:
      return TRUE;
  }
}

}  // namespace

void SetDefaultDllDirectoriesSupport(DefaultDllDirectories support) {
  defaultDllDirectories = support;
}

void MakeSetDllDirectoryFail(DWORD error) {
  setDllDirectoryError = error;
}

void RefuseSearchFlags(bool refused) {
  searchFlagsRefused = refused;
}

void AnswerSystemDirectory(const wchar_t* folder) {
  systemDirectoryAnswered = folder != nullptr;
  systemDirectory = folder != nullptr ? folder : L"";
}

std::wstring DllSearchCalls() {
  return calls;
}

void ResetDllSearchDoubles() {
  defaultDllDirectories = DefaultDllDirectories::AsTheSystemHasIt;
  setDllDirectoryError = ERROR_SUCCESS;
  searchFlagsRefused = false;
  AnswerSystemDirectory(nullptr);
  calls.clear();
}

// A name, not an ordinal, is in the high word's range.
FARPROC WINAPI DllSearchGetProcAddress(HMODULE module, LPCSTR name) {
  const bool byName = (reinterpret_cast<ULONG_PTR>(name) >> 16) != 0;
  if (!byName || lstrcmpA(name, "SetDefaultDllDirectories") != 0) {
    return GetProcAddress(module, name);
  }
  if (defaultDllDirectories == DefaultDllDirectories::Missing) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (defaultDllDirectories == DefaultDllDirectories::AsTheSystemHasIt) {
    const FARPROC found = GetProcAddress(module, name);
    if (found == nullptr) {
      return nullptr;
    }
    systemSetDefaultDllDirectories =
        reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(found));
  }
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(DoubleSetDefaultDllDirectories));
}

UINT WINAPI DllSearchGetSystemDirectoryW(LPWSTR buffer, UINT size) {
  if (!systemDirectoryAnswered) {
    return GetSystemDirectoryW(buffer, size);
  }
  if (systemDirectory.empty()) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  const auto length = static_cast<UINT>(systemDirectory.size());
  if (length >= size) {
    return length + 1;
  }
  lstrcpyW(buffer, systemDirectory.c_str());
  return length;
}

BOOL WINAPI DllSearchSetDllDirectoryW(LPCWSTR folder) {
  Record(L"SetDllDirectoryW(" + Quoted(folder) + L")", setDllDirectoryError == ERROR_SUCCESS);
  if (setDllDirectoryError != ERROR_SUCCESS) {
    SetLastError(setDllDirectoryError);
    return FALSE;
  }
  return SetDllDirectoryW(folder);
}

HMODULE WINAPI DllSearchLoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags) {
  Record(L"LoadLibraryExW(" + Quoted(name) + L", " + Hex(flags) + L")", false);
  constexpr DWORD kSearchFlags = LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                 LOAD_LIBRARY_SEARCH_USER_DIRS | LOAD_LIBRARY_SEARCH_SYSTEM32 |
                                 LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  if (searchFlagsRefused && (flags & kSearchFlags) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryExW(name, reserved, flags);
}
