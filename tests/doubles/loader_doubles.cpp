// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define LOADER_DOUBLES_IMPLEMENTATION
#include "loader_doubles.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "loader_control.h"

namespace {

// Every flag from LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR (0x100) up: those that
// KB2533623 brought, and those added since, which a Windows 7 without it
// refuses as well. The flags below 0x100 are older than Windows 7.
constexpr DWORD kSearchFlags = 0xFFFFFF00;

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

struct AnsweredFunction {
  char name[64];
  FARPROC function;
};

// The defaults pass everything through, so assigning a fresh Loader is a full reset.
struct Loader {
  DefaultDllDirectories defaultDllDirectories = DefaultDllDirectories::AsTheSystemHasIt;
  DWORD setDllDirectoryError = ERROR_SUCCESS;
  bool searchFlagsRefused = false;
  // Kept apart from the text below, because an empty folder is an answer too: the one that makes
  // the call fail.
  bool systemDirectoryAnswered = false;
  wchar_t systemDirectory[MAX_PATH + 64] = L"";
  char unavailable[512] = "";
  AnsweredFunction answered[16] = {};
  int answeredCount = 0;
  // The system's own function, stored by LoaderGetProcAddress when it hands out the double. A
  // preset clears it, so in AsTheSystemHasIt the name must be looked up again after a preset and
  // before the double is called.
  SetDefaultDllDirectoriesFunction systemSetDefaultDllDirectories = nullptr;
};

// Set up on first use, so that a test copy's arrangement may steer it while
// the program's statics are still being made.
Loader& State() {
  static Loader loader;
  return loader;
}

// Held outside Loader, so UseLoaderPreset has to clear it separately. It is made on first use for
// the same reason as State().
std::wstring& Calls() {
  static std::wstring calls;
  return calls;
}

void Record(const std::wstring& call, bool passedThrough) {
  Calls() += call + L'\n';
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

// Null and "" must stay distinct in the record: SetDllDirectoryW(null) restores the default search
// order, while "" takes the current directory out of it.
std::wstring Quoted(LPCWSTR text) {
  return text == nullptr ? L"null" : L"\"" + std::wstring(text) + L"\"";
}

// GetProcAddress takes an ordinal in the low word of a value whose high word
// is zero, and a name otherwise.
bool IsByName(LPCSTR name) {
  return (reinterpret_cast<ULONG_PTR>(name) >> 16) != 0;
}

bool IsSameName(const char* name, const char* other) {
  // The invariant locale keeps the result independent of the user's language settings; -1 marks
  // both names as NUL-terminated.
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, name, -1, other, -1) == CSTR_EQUAL;
}

bool IsMadeUnavailable(const char* name) {
  const char* names = State().unavailable;
  const int nameLength = lstrlenA(name);
  for (const char* start = names; *start != '\0';) {
    const char* end = start;
    while (*end != '\0' && *end != ' ') {
      ++end;
    }
    // The lengths must agree first, so "user32" does not match the entry "user32.dll". The entry
    // ends at a space rather than a NUL, hence the explicit lengths.
    if (end - start == nameLength && CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, start, nameLength, name,
                                                    nameLength) == CSTR_EQUAL) {
      return true;
    }
    // Steps over the space to the next entry; at the final NUL it stays there, which ends the
    // loop.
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

BOOL WINAPI DoubleSetDefaultDllDirectories(DWORD flags) {
  const Loader& loader = State();
  const bool passedThrough = loader.defaultDllDirectories == DefaultDllDirectories::AsTheSystemHasIt;
  Record(L"SetDefaultDllDirectories(" + Hex(flags) + L")", passedThrough);
  switch (loader.defaultDllDirectories) {
    case DefaultDllDirectories::Failing:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    case DefaultDllDirectories::AsTheSystemHasIt:
      return loader.systemSetDefaultDllDirectories(flags);
    // Present ends here, as does Missing when the caller still holds a pointer it looked up under
    // an earlier setting.
    default:
      return TRUE;
  }
}

}  // namespace

void UseLoaderPreset(LoaderPreset preset) {
  // Resetting first keeps presets from adding up; single settings made afterwards adjust the
  // chosen preset.
  State() = Loader();
  Calls().clear();
  switch (preset) {
    case LoaderPreset::Windows7WithoutKB2533623:
      SetDefaultDllDirectoriesSupport(DefaultDllDirectories::Missing);
      RefuseSearchFlags(true);
      break;
    case LoaderPreset::User32Unavailable:
      MakeUnavailable("user32.dll");
      break;
    case LoaderPreset::ShippedWindows:
      break;
  }
}

void SetDefaultDllDirectoriesSupport(DefaultDllDirectories support) {
  State().defaultDllDirectories = support;
}

void MakeSetDllDirectoryFail(DWORD error) {
  State().setDllDirectoryError = error;
}

void RefuseSearchFlags(bool refused) {
  State().searchFlagsRefused = refused;
}

void AnswerSystemDirectory(const wchar_t* folder) {
  Loader& loader = State();
  loader.systemDirectoryAnswered = folder != nullptr;
  lstrcpynW(loader.systemDirectory, folder != nullptr ? folder : L"", ARRAYSIZE(loader.systemDirectory));
}

void MakeUnavailable(const char* names) {
  // Replaces the earlier list rather than adding to it.
  lstrcpynA(State().unavailable, names, sizeof State().unavailable);
}

void AnswerProcAddress(const char* name, FARPROC function) {
  Loader& loader = State();
  // A test that answers more names than the table holds is wrong itself.
  if (loader.answeredCount == ARRAYSIZE(loader.answered)) {
    std::abort();
  }
  AnsweredFunction& answer = loader.answered[loader.answeredCount++];
  lstrcpynA(answer.name, name, sizeof answer.name);
  answer.function = function;
}

std::wstring LoaderCalls() {
  return Calls();
}

FARPROC WINAPI LoaderGetProcAddress(HMODULE module, LPCSTR name) {
  Loader& loader = State();
  // This check has to come first: an ordinal is not a pointer to text, and the name comparisons
  // below would read from it as an address.
  if (!IsByName(name)) {
    return GetProcAddress(module, name);
  }
  // Tested before the answered names, so a name in both lists is not found.
  if (IsMadeUnavailable(name)) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  // Searched from the front, so the first answer given for a name wins over later ones.
  for (int i = 0; i < loader.answeredCount; ++i) {
    if (IsSameName(loader.answered[i].name, name)) {
      return loader.answered[i].function;
    }
  }
  if (!IsSameName(name, "SetDefaultDllDirectories")) {
    return GetProcAddress(module, name);
  }
  if (loader.defaultDllDirectories == DefaultDllDirectories::Missing) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  if (loader.defaultDllDirectories == DefaultDllDirectories::AsTheSystemHasIt) {
    const FARPROC found = GetProcAddress(module, name);
    // A system without the function reports that itself: its null and its last error go back
    // unchanged.
    if (found == nullptr) {
      return nullptr;
    }
    loader.systemSetDefaultDllDirectories =
        reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(found));
  }
  // The same double serves Present, Failing and AsTheSystemHasIt; it reads the setting again when
  // it is called.
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(DoubleSetDefaultDllDirectories));
}

UINT WINAPI LoaderGetSystemDirectoryW(LPWSTR buffer, UINT size) {
  const Loader& loader = State();
  if (!loader.systemDirectoryAnswered) {
    return GetSystemDirectoryW(buffer, size);
  }
  if (loader.systemDirectory[0] == L'\0') {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  const auto length = static_cast<UINT>(lstrlenW(loader.systemDirectory));
  // "C:\Windows\System32" has 19 characters: a size of 19 returns 20 and leaves the buffer
  // untouched, while a size of 20 takes the text with its NUL and returns 19.
  if (length >= size) {
    return length + 1;
  }
  lstrcpyW(buffer, loader.systemDirectory);
  return length;
}

BOOL WINAPI LoaderSetDllDirectoryW(LPCWSTR folder) {
  const DWORD error = State().setDllDirectoryError;
  // Recorded before the outcome is decided, so refused calls are listed too; only those that go on
  // to the system are also written to standard error.
  Record(L"SetDllDirectoryW(" + Quoted(folder) + L")", error == ERROR_SUCCESS);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  return SetDllDirectoryW(folder);
}

HMODULE WINAPI LoaderLoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags) {
  Record(L"LoadLibraryExW(" + Quoted(name) + L", " + Hex(flags) + L")", false);
  char fileName[MAX_PATH];
  FileNameOf(name, fileName, MAX_PATH);
  // Tested before the flags, so an unavailable DLL gives ERROR_DLL_INIT_FAILED even where its
  // flags would be refused.
  if (IsMadeUnavailable(fileName)) {
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
  }
  // One search flag is enough to refuse the call: 0x800 is caught by the mask, while 0x8 lies
  // below 0x100 and passes.
  if (State().searchFlagsRefused && (flags & kSearchFlags) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryExW(name, reserved, flags);
}
