// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Forced into every source of the program in the test build: the program's
// Windows calls go to doubles that pass through to the real API unless a test
// has told them otherwise (platform_control.h). The program's code is the
// shipped code, unchanged.
#pragma once

#include <windows.h>
#include <sddl.h>

BOOL WINAPI DoubleOpenProcessToken(HANDLE process, DWORD access, PHANDLE token);
BOOL WINAPI DoubleGetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD length,
                                      PDWORD returnLength);
DWORD WINAPI DoubleGetLengthSid(PSID sid);
BOOL WINAPI DoubleCopySid(DWORD length, PSID destination, PSID source);
BOOL WINAPI DoubleConvertSidToStringSidW(PSID sid, LPWSTR* text);
HLOCAL WINAPI DoubleLocalFree(HLOCAL memory);
LPVOID WINAPI DoubleHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size);
BOOL WINAPI DoubleHeapFree(HANDLE heap, DWORD flags, LPVOID block);
HANDLE WINAPI DoubleGetStdHandle(DWORD which);
BOOL WINAPI DoubleWriteFile(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped);
BOOL WINAPI DoubleCloseHandle(HANDLE handle);
DWORD WINAPI DoubleFormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                  DWORD size, va_list* arguments);
int WINAPI DoubleMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style);
BOOL WINAPI DoubleProcessIdToSessionId(DWORD processId, DWORD* session);
VOID WINAPI DoubleGetStartupInfoW(LPSTARTUPINFOW startup);
HWINSTA WINAPI DoubleGetProcessWindowStation();
BOOL WINAPI DoubleGetUserObjectInformationW(HANDLE object, int index, PVOID info, DWORD length, LPDWORD needed);
HDESK WINAPI DoubleGetThreadDesktop(DWORD thread);
HDESK WINAPI DoubleOpenInputDesktop(DWORD flags, BOOL inherit, ACCESS_MASK access);
BOOL WINAPI DoubleCloseDesktop(HDESK desktop);
DWORD WINAPI DoubleGetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size);
DWORD WINAPI DoubleGetFileAttributesW(LPCWSTR path);

// The doubles themselves call the real API.
#ifndef PLATFORM_DOUBLES_IMPLEMENTATION
#define OpenProcessToken DoubleOpenProcessToken
// These macros take no parameters, so they replace the bare name wherever it stands: in a call,
// after :: or where its address is taken.
#define GetTokenInformation DoubleGetTokenInformation
#define GetLengthSid DoubleGetLengthSid
#define CopySid DoubleCopySid
#define ConvertSidToStringSidW DoubleConvertSidToStringSidW
#define LocalFree DoubleLocalFree
// Reaches only sources compiled with this header; allocations made inside an already built runtime
// library still use the real heap call.
#define HeapAlloc DoubleHeapAlloc
#define HeapFree DoubleHeapFree
#define GetStdHandle DoubleGetStdHandle
#define WriteFile DoubleWriteFile
#define CloseHandle DoubleCloseHandle
#define FormatMessageW DoubleFormatMessageW
// Code that writes MessageBox in a Unicode build arrives here too, because the preprocessor
// rescans the MessageBoxW that windows.h gives it. MessageBoxA is not redirected.
#define MessageBoxW DoubleMessageBoxW
#define ProcessIdToSessionId DoubleProcessIdToSessionId
#define GetStartupInfoW DoubleGetStartupInfoW
#define GetProcessWindowStation DoubleGetProcessWindowStation
#define GetUserObjectInformationW DoubleGetUserObjectInformationW
#define GetThreadDesktop DoubleGetThreadDesktop
#define OpenInputDesktop DoubleOpenInputDesktop
#define CloseDesktop DoubleCloseDesktop
#define GetModuleFileNameW DoubleGetModuleFileNameW
#define GetFileAttributesW DoubleGetFileAttributesW
#endif
