// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// How a test steers the doubles of the DLL search, and what they were given.
#pragma once

#include <windows.h>

#include <string>

enum class DefaultDllDirectories {
  AsTheSystemHasIt,  // found and called as the system has it
  Present,           // found; takes any setting and succeeds, without touching the process
  Missing,           // not found (ERROR_PROC_NOT_FOUND): Windows 7 without KB2533623
  Failing,           // found; fails with ERROR_INVALID_PARAMETER
};

// What GetProcAddress finds for SetDefaultDllDirectories from now on.
void SetDefaultDllDirectoriesSupport(DefaultDllDirectories support);

// From now on SetDllDirectoryW fails with this error without touching the
// process; ERROR_SUCCESS passes it through to the system again.
void MakeSetDllDirectoryFail(DWORD error);

// From now on LoadLibraryExW refuses every LOAD_LIBRARY_SEARCH_* flag with
// ERROR_INVALID_PARAMETER, as a system without KB2533623 does.
void RefuseSearchFlags(bool refused);

// From now on GetSystemDirectoryW answers this folder as the system would: its
// length, or the size it needs (with its NUL) when it does not fit; an empty
// folder makes it fail. Null gives the system's answer again.
void AnswerSystemDirectory(const wchar_t* folder);

// Every call the doubles of SetDefaultDllDirectories, SetDllDirectoryW and
// LoadLibraryExW were given since the last reset, one line each, as
//   SetDefaultDllDirectories(0x00000800)
//   SetDllDirectoryW("")        (null as SetDllDirectoryW(null))
//   LoadLibraryExW("version.dll", 0x00000800)
// The process-wide settings passed through to the system are also written,
// as they are made, to standard error: a test copy of the program tells its
// parent that way.
std::wstring DllSearchCalls();

// Back to passing everything through, with no calls recorded.
void ResetDllSearchDoubles();
