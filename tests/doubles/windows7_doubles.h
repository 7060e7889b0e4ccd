// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into the process set-up's sources in the test copies of the program
// that meet an older Windows: one without SetDefaultDllDirectories and the
// LOAD_LIBRARY_SEARCH_* flags (Windows 7 without KB2533623). Everything else
// passes through to the real API. The program's code is the shipped code,
// unchanged.
#pragma once

#include <windows.h>

FARPROC WINAPI Windows7GetProcAddress(HMODULE module, LPCSTR name);
HMODULE WINAPI Windows7LoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags);

#ifndef WINDOWS7_DOUBLES_IMPLEMENTATION
#define GetProcAddress Windows7GetProcAddress
#define LoadLibraryExW Windows7LoadLibraryExW
#endif
