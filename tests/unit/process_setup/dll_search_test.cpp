// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The DLL search: the process-wide setting, with and without
// SetDefaultDllDirectories, and system DLLs loaded from the system directory
// with the search flag or, where the system refuses it, by their full path.
#include "process_setup/dll_search.h"

#include <gtest/gtest.h>

#include <string>

#include "loader_control.h"

namespace {

// The system's own answers, taken past the doubles.
std::wstring SystemDirectory() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, length);
}

DWORD ErrorOfLoading(const std::wstring& name, DWORD flags) {
  SetLastError(ERROR_SUCCESS);
  const HMODULE module = LoadLibraryExW(name.c_str(), nullptr, flags);
  const DWORD error = GetLastError();
  if (module != nullptr) {
    FreeLibrary(module);
    return ERROR_SUCCESS;
  }
  return error;
}

std::wstring ModuleFile(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return std::wstring(path, length);
}

// Case aside, as the file system compares names.
bool IsFileOf(HMODULE module, const std::wstring& path) {
  return CompareStringOrdinal(ModuleFile(module).c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL;
}

std::wstring LoadCall(const std::wstring& name, const wchar_t* flags) {
  return L"LoadLibraryExW(\"" + name + L"\", " + flags + L")\n";
}

// LOAD_LIBRARY_SEARCH_SYSTEM32 and LOAD_WITH_ALTERED_SEARCH_PATH, as the
// doubles write them.
constexpr const wchar_t* kSearchSystem32 = L"0x00000800";
constexpr const wchar_t* kAlteredSearchPath = L"0x00000008";

// A DLL of the system that the test program has not loaded.
constexpr const wchar_t* kSystemDll = L"version.dll";

class DllSearchTest : public testing::Test {
 protected:
  void SetUp() override { UseLoaderPreset(LoaderPreset::ShippedWindows); }
  // The fallback's setting passes through to the process: undone here.
  void TearDown() override {
    UseLoaderPreset(LoaderPreset::ShippedWindows);
    SetDllDirectoryW(nullptr);
  }
};

TEST_F(DllSearchTest, RestrictsTheSearchToTheSystemDirectoryOrTakesTheCurrentDirectoryOut) {
  const std::wstring setDefault = L"SetDefaultDllDirectories(0x00000800)\n";  // LOAD_LIBRARY_SEARCH_SYSTEM32
  const std::wstring setEmpty = L"SetDllDirectoryW(\"\")\n";
  struct Case {
    const char* name;
    DefaultDllDirectories support;
    DWORD setDllDirectoryError;
    bool restricted;
    std::wstring calls;
  };
  const Case cases[] = {
      {"SetDefaultDllDirectories present", DefaultDllDirectories::Present, ERROR_SUCCESS, true, setDefault},
      {"SetDefaultDllDirectories missing", DefaultDllDirectories::Missing, ERROR_SUCCESS, true, setEmpty},
      {"SetDefaultDllDirectories failing", DefaultDllDirectories::Failing, ERROR_SUCCESS, true, setDefault + setEmpty},
      {"missing, and SetDllDirectoryW failing", DefaultDllDirectories::Missing, ERROR_ACCESS_DENIED, false, setEmpty},
      {"failing, and SetDllDirectoryW failing", DefaultDllDirectories::Failing, ERROR_ACCESS_DENIED, false,
       setDefault + setEmpty},
  };
  for (const Case& c : cases) {
    UseLoaderPreset(LoaderPreset::ShippedWindows);
    SetDefaultDllDirectoriesSupport(c.support);
    MakeSetDllDirectoryFail(c.setDllDirectoryError);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(RestrictDllSearch(), c.restricted) << c.name;
    EXPECT_EQ(LoaderCalls(), c.calls) << c.name;
    if (!c.restricted) {
      EXPECT_EQ(GetLastError(), c.setDllDirectoryError) << c.name << ": the cause";
    }
  }
  // What the fallback set is the process's setting now.
  wchar_t folder[MAX_PATH] = L"unchanged";
  EXPECT_EQ(GetDllDirectoryW(MAX_PATH, folder), 0u);
  EXPECT_STREQ(folder, L"");
}

TEST_F(DllSearchTest, LoadsASystemDllWithTheSearchFlag) {
  const HMODULE module = LoadSystemLibrary(kSystemDll);
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_EQ(LoaderCalls(), LoadCall(kSystemDll, kSearchSystem32));
  const std::wstring path = SystemDirectory() + L"\\" + kSystemDll;
  EXPECT_TRUE(IsFileOf(module, path)) << ModuleFile(module).c_str();
  FreeLibrary(module);
}

// A failure other than a refused flag is the answer: no second try.
TEST_F(DllSearchTest, GivesTheSystemsFailureForADllTheSystemDirectoryLacks) {
  const std::wstring name = L"logonsid_no_such.dll";
  const DWORD expected = ErrorOfLoading(name, LOAD_LIBRARY_SEARCH_SYSTEM32);
  ASSERT_NE(expected, ERROR_SUCCESS);
  ASSERT_NE(expected, static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(LoadSystemLibrary(name.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), expected);
  EXPECT_EQ(LoaderCalls(), LoadCall(name, kSearchSystem32));
}

// Where the flag is refused the DLL is named by its full path in the system
// directory, with the altered search for what it imports.
TEST_F(DllSearchTest, LoadsByFullPathWhereTheFlagIsRefused) {
  RefuseSearchFlags(true);
  const std::wstring path = SystemDirectory() + L"\\" + kSystemDll;
  const HMODULE module = LoadSystemLibrary(kSystemDll);
  ASSERT_NE(module, nullptr) << GetLastError();
  EXPECT_EQ(LoaderCalls(), LoadCall(kSystemDll, kSearchSystem32) + LoadCall(path, kAlteredSearchPath));
  EXPECT_EQ(module, GetModuleHandleW(path.c_str()));
  EXPECT_TRUE(IsFileOf(module, path)) << ModuleFile(module).c_str();
  FreeLibrary(module);

  // And it fails as the system fails for that path.
  const std::wstring missing = L"logonsid_no_such.dll";
  const std::wstring missingPath = SystemDirectory() + L"\\" + missing;
  const DWORD expected = ErrorOfLoading(missingPath, LOAD_WITH_ALTERED_SEARCH_PATH);
  ASSERT_NE(expected, ERROR_SUCCESS);
  UseLoaderPreset(LoaderPreset::ShippedWindows);
  RefuseSearchFlags(true);
  EXPECT_EQ(LoadSystemLibrary(missing.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), expected);
  EXPECT_EQ(LoaderCalls(), LoadCall(missing, kSearchSystem32) + LoadCall(missingPath, kAlteredSearchPath));
}

// The full path is built in a buffer of MAX_PATH units, its NUL included: a
// path that fills it exactly is loaded, one unit more is ERROR_BUFFER_OVERFLOW
// and nothing is loaded.
TEST_F(DllSearchTest, RefusesAFullPathTooLongForItsBuffer) {
  const std::wstring name = kSystemDll;
  // A folder of this many units, a backslash and the name.
  const auto folderOf = [](size_t length) { return L"C:\\" + std::wstring(length - 3, L'x'); };
  const size_t fits = MAX_PATH - 1 - 1 - name.size();
  struct Case {
    const char* name;
    std::wstring folder;
    bool tried;
  };
  const Case cases[] = {
      {"the path and its NUL fill the buffer", folderOf(fits), true},
      {"one unit more than the buffer holds", folderOf(fits + 1), false},
      {"the folder alone fills the buffer", folderOf(MAX_PATH - 1), false},
      {"the folder does not fit", folderOf(MAX_PATH + 40), false},
      {"GetSystemDirectoryW fails", L"", false},
  };
  for (const Case& c : cases) {
    UseLoaderPreset(LoaderPreset::ShippedWindows);
    RefuseSearchFlags(true);
    AnswerSystemDirectory(c.folder.c_str());
    const std::wstring path = c.folder + L"\\" + name;
    SetLastError(ERROR_SUCCESS);
    const HMODULE module = LoadSystemLibrary(name.c_str());
    const DWORD error = GetLastError();
    EXPECT_EQ(module, nullptr) << c.name << ": no such folder";
    if (c.tried) {
      EXPECT_EQ(path.size(), static_cast<size_t>(MAX_PATH - 1)) << c.name;
      EXPECT_EQ(LoaderCalls(), LoadCall(name, kSearchSystem32) + LoadCall(path, kAlteredSearchPath)) << c.name;
      EXPECT_NE(error, static_cast<DWORD>(ERROR_BUFFER_OVERFLOW)) << c.name;
    } else {
      EXPECT_EQ(LoaderCalls(), LoadCall(name, kSearchSystem32)) << c.name << ": something else was loaded";
      EXPECT_EQ(error, static_cast<DWORD>(ERROR_BUFFER_OVERFLOW)) << c.name;
    }
    if (module != nullptr) {
      FreeLibrary(module);
    }
  }
}

}  // namespace
