// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// How a test, or a test copy's arrangement, steers the loader's doubles, and
// what they were given. They pass everything through until told otherwise.
#pragma once

#include <windows.h>

#include <string>

// The Windows a process set-up meets, each as a preset of the settings below.
enum class LoaderPreset {
  ShippedWindows,             // everything passed through, as the program is shipped to
  Windows7WithoutKB2533623,   // no SetDefaultDllDirectories, every LOAD_LIBRARY_SEARCH_* flag refused
  User32Unavailable,          // user32.dll will not load, as where a desktop heap is exhausted
};

// Forgets every setting and record, then takes the preset's settings.
void UseLoaderPreset(LoaderPreset preset);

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

// From now on these names, separated by spaces and compared without regard to
// case, cannot be had: a DLL's file name will not load (ERROR_DLL_INIT_FAILED,
// what a DLL whose initialisation fails leaves), whatever folder it is named
// in, and a function's name is not found (ERROR_PROC_NOT_FOUND).
void MakeUnavailable(const char* names);

// From now on GetProcAddress answers this function for this name, whatever
// the module; at most 16 names.
void AnswerProcAddress(const char* name, FARPROC function);

// Every call the doubles of SetDefaultDllDirectories, SetDllDirectoryW and
// LoadLibraryExW were given since the last preset, one line each, as
//   SetDefaultDllDirectories(0x00000800)
//   SetDllDirectoryW("")        (null as SetDllDirectoryW(null))
//   LoadLibraryExW("version.dll", 0x00000800)
// The process-wide settings passed through to the system are also written,
// as they are made, to standard error: a test copy of the program tells its
// parent that way.
std::wstring LoaderCalls();
