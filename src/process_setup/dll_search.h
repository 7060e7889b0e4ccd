// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Where the process looks for DLLs that it, or the system on its behalf, loads
// by name. Installers run the program from folders that others can write to
// (Downloads, %TEMP%), so neither its own folder nor the current directory may
// supply a system DLL.
#pragma once

#include <windows.h>

// Makes the system directory the only place a DLL loaded by name can come
// from. Where the system lacks that setting (Windows 7 without KB2533623) it
// takes the current directory out of the search instead; the program's own
// folder then stays in it. False, with the cause in the last-error value, if
// neither could be set. Called first thing, before anything loads a DLL.
bool RestrictDllSearch();

// Loads a system DLL (a bare file name such as L"user32.dll") from the system
// directory and nowhere else, and the DLLs it imports from there first;
// returns and fails as LoadLibraryW does.
HMODULE LoadSystemLibrary(LPCWSTR name);
