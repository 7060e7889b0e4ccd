// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Runs a command while holding an inheritable handle that the command did not
// make, as a bootstrap holds handles of its own, and names the handle's value
// to the stand-in in STAND_IN_ABSENT_HANDLE. Exits with the command's status;
// the command shares this program's standard handles.
// Usage: with_inheritable_handle PROGRAM [ARGUMENT...]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: with_inheritable_handle PROGRAM [ARGUMENT...]\n");
    return 100;
  }
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  const HANDLE held = CreateEventW(&inheritable, TRUE, FALSE, nullptr);
  if (held == nullptr) {
    std::fprintf(stderr, "cannot make the handle: error %lu\n", GetLastError());
    return 100;
  }
  SetEnvironmentVariableW(L"STAND_IN_ABSENT_HANDLE",
                          std::to_wstring(reinterpret_cast<ULONG_PTR>(held)).c_str());

  // Arguments are quoted only where they need it: NSIS takes its /D= only
  // unquoted.
  std::wstring commandLine = std::wstring(L"\"") + argv[1] + L"\"";
  for (int i = 2; i < argc; ++i) {
    const bool plain = argv[i][0] != L'\0' && std::wcspbrk(argv[i], L" \t\"") == nullptr;
    commandLine += plain ? std::wstring(L" ") + argv[i] : std::wstring(L" \"") + argv[i] + L"\"";
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessW(argv[1], &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start the command: error %lu\n", GetLastError());
    CloseHandle(held);
    return 100;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 100;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(held);
  return static_cast<int>(status);
}
