// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into the DLL search's source in the test build: its calls that find
// the system directory, set the process-wide search and load DLLs go to
// doubles (dll_search_control.h) that pass through to the real API unless a
// test says otherwise, and record what they were given. The DLL search's code
// is the shipped code, unchanged.
#pragma once

#include <windows.h>

FARPROC WINAPI DllSearchGetProcAddress(HMODULE module, LPCSTR name);
UINT WINAPI DllSearchGetSystemDirectoryW(LPWSTR buffer, UINT size);
BOOL WINAPI DllSearchSetDllDirectoryW(LPCWSTR folder);
HMODULE WINAPI DllSearchLoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags);

#ifndef DLL_SEARCH_DOUBLES_IMPLEMENTATION
#define GetProcAddress DllSearchGetProcAddress
#define GetSystemDirectoryW DllSearchGetSystemDirectoryW
#define SetDllDirectoryW DllSearchSetDllDirectoryW
#define LoadLibraryExW DllSearchLoadLibraryExW
#endif
