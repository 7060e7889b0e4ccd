// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into the process set-up's sources in the test build: their calls that
// find functions and the system directory, set the process-wide search and
// load DLLs go to doubles (loader_control.h) that pass through to the real
// API unless a test or a test copy says otherwise, and record what they were
// given. The process set-up's code is the shipped code, unchanged.
#pragma once

#include <windows.h>

FARPROC WINAPI LoaderGetProcAddress(HMODULE module, LPCSTR name);
UINT WINAPI LoaderGetSystemDirectoryW(LPWSTR buffer, UINT size);
BOOL WINAPI LoaderSetDllDirectoryW(LPCWSTR folder);
HMODULE WINAPI LoaderLoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags);

#ifndef LOADER_DOUBLES_IMPLEMENTATION
#define GetProcAddress LoaderGetProcAddress
#define GetSystemDirectoryW LoaderGetSystemDirectoryW
#define SetDllDirectoryW LoaderSetDllDirectoryW
#define LoadLibraryExW LoaderLoadLibraryExW
#endif
