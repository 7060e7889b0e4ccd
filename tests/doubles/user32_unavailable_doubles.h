// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into the process set-up's sources in the test copy of the program
// that cannot have user32, as where a service's desktop heap is exhausted:
// the test environment variable LOGONSID_TEST_UNAVAILABLE names, separated by
// spaces, DLLs that will not load (user32.dll) and functions that the loaded
// DLLs lack (MessageBoxW, OpenInputDesktop...). Everything else passes
// through to the real API. The program's code is the shipped code, unchanged.
#pragma once

#include <windows.h>

FARPROC WINAPI User32UnavailableGetProcAddress(HMODULE module, LPCSTR name);
HMODULE WINAPI User32UnavailableLoadLibraryExW(LPCWSTR name, HANDLE reserved, DWORD flags);

#ifndef USER32_UNAVAILABLE_DOUBLES_IMPLEMENTATION
#define GetProcAddress User32UnavailableGetProcAddress
#define LoadLibraryExW User32UnavailableLoadLibraryExW
#endif
