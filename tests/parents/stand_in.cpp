// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Stands in for logonsid.exe where a parent's test needs an answer the
// program never gives, steered by its environment:
//   STAND_IN_REPORT  the bytes it writes to standard output, in one write;
//                    "\0" stands for a NUL byte (default: nothing written)
//   STAND_IN_EXIT    its exit status, decimal or 0x hexadecimal (default 0)
//   STAND_IN_HANG    when set, it never ends, as the program does while its
//                    box waits for a person
//   STAND_IN_ABSENT_HANDLE  a handle value, decimal, that must not be in this
//                    process: when it is, the stand-in writes nothing and
//                    exits 2
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

std::wstring EnvironmentValue(const wchar_t* name, bool* present) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
  *present = length != 0 && length < ARRAYSIZE(value);
  return *present ? std::wstring(value, length) : std::wstring();
}

std::string ReportBytes(const std::wstring& text) {
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, L"\\0") == 0) {
      bytes += '\0';
      ++i;
    } else {
      bytes += static_cast<char>(text[i]);
    }
  }
  return bytes;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  bool present = false;
  const std::wstring absent = EnvironmentValue(L"STAND_IN_ABSENT_HANDLE", &present);
  DWORD flags = 0;
  if (present && GetHandleInformation(reinterpret_cast<HANDLE>(std::wcstoull(absent.c_str(), nullptr, 10)), &flags)) {
    return 2;
  }
  EnvironmentValue(L"STAND_IN_HANG", &present);
  if (present) {
    Sleep(INFINITE);
  }
  const std::wstring report = EnvironmentValue(L"STAND_IN_REPORT", &present);
  if (present) {
    const std::string bytes = ReportBytes(report);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  const std::wstring status = EnvironmentValue(L"STAND_IN_EXIT", &present);
  return present ? static_cast<int>(std::wcstoul(status.c_str(), nullptr, 0)) : 0;
}
