// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Stands in for logonsid.exe where a parent's test needs an answer the
// program never gives, steered by its environment:
//   STAND_IN_REPORT  the bytes it writes to standard output, in one write
//                    (default: nothing written). "\0" stands for a NUL byte,
//                    "\xHH" for the byte HH (hexadecimal, two digits),
//                    "\{N}" for N more copies of the byte before it, "\f" and
//                    "\w" for the dwFlags and the wShowWindow of the
//                    STARTUPINFO it was started with, in decimal: a parent
//                    that passes on S-1-5-5-\f-\w shows what it handed over;
//                    "\p" splits it into two writes, 100 ms apart
//   STAND_IN_EXIT    its exit status, decimal or 0x hexadecimal (default 0)
//   STAND_IN_HANG    when set, it never ends once it has written its report,
//                    as the program does while its box waits for a person;
//                    set to "closed", it first closes its standard output
//   STAND_IN_ABSENT_HANDLE  a handle value, decimal, that must not be in this
//                    process: when it is, the stand-in writes nothing and
//                    exits 2
//   STAND_IN_HOLD_MS before its report, it starts a copy of itself that
//                    inherits its standard output and holds it for that many
//                    milliseconds after the stand-in has ended, as a
//                    grandchild may; the copy then creates the file named by
//                    STAND_IN_HOLD_MARK, so a test can tell whether the
//                    parent ended first
//   STAND_IN_LEAVE_MS likewise, a copy that holds no handle of the stand-in's
//                    and lives that many milliseconds, then makes the mark
#include <windows.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// The copy that holds the output is started with this one argument, the
// copy that holds nothing with the other.
constexpr wchar_t kHoldArgument[] = L"hold";
constexpr wchar_t kLeaveArgument[] = L"leave";

std::wstring EnvironmentValue(const wchar_t* name, bool* present) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
  *present = length != 0 && length < ARRAYSIZE(value);
  return *present ? std::wstring(value, length) : std::wstring();
}

// The report's writes, in order.
std::vector<std::string> ReportWrites(const std::wstring& text) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  std::vector<std::string> writes(1);
  for (size_t i = 0; i < text.size(); ++i) {
    std::string& bytes = writes.back();
    if (text[i] != L'\\' || i + 1 == text.size()) {
      bytes += static_cast<char>(text[i]);
      continue;
    }
    ++i;
    switch (text[i]) {
      case L'0':
        bytes += '\0';
        break;
      case L'f':
        bytes += std::to_string(startup.dwFlags);
        break;
      case L'w':
        bytes += std::to_string(startup.wShowWindow);
        break;
      case L'x':
        bytes += static_cast<char>(std::wcstoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
        i += 2;
        break;
      case L'p':
        writes.emplace_back();
        break;
      case L'{': {
        wchar_t* end = nullptr;
        const unsigned long copies = std::wcstoul(text.c_str() + i + 1, &end, 10);
        bytes.append(copies, bytes.empty() ? '\0' : bytes.back());
        i = end - text.c_str();
        break;
      }
      default:
        bytes += '\\';
        bytes += static_cast<char>(text[i]);
    }
  }
  return writes;
}

// Starts a copy of itself with ARGUMENT, holding standard output when it is
// kHoldArgument; the stand-in does not wait for it.
void StartCopy(const wchar_t* argument) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
  if (length == 0 || length == ARRAYSIZE(path)) {
    return;
  }
  const bool holds = std::wcscmp(argument, kHoldArgument) == 0;
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  SetHandleInformation(output, HANDLE_FLAG_INHERIT, holds ? HANDLE_FLAG_INHERIT : 0);
  std::wstring commandLine = std::wstring(L"\"") + path + L"\" " + argument;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // Standard handles named even for the copy that holds none: without them,
  // Wine hands the child this process's own.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = holds ? output : nullptr;
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(path, &commandLine[0], nullptr, nullptr, holds, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

int LiveOn(const wchar_t* lifetimeName) {
  bool present = false;
  Sleep(std::wcstoul(EnvironmentValue(lifetimeName, &present).c_str(), nullptr, 10));
  const std::wstring mark = EnvironmentValue(L"STAND_IN_HOLD_MARK", &present);
  if (present) {
    CloseHandle(CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  if (std::wcscmp(commandLine, kHoldArgument) == 0) {
    return LiveOn(L"STAND_IN_HOLD_MS");
  }
  if (std::wcscmp(commandLine, kLeaveArgument) == 0) {
    return LiveOn(L"STAND_IN_LEAVE_MS");
  }
  bool present = false;
  const std::wstring absent = EnvironmentValue(L"STAND_IN_ABSENT_HANDLE", &present);
  DWORD flags = 0;
  if (present && GetHandleInformation(reinterpret_cast<HANDLE>(std::wcstoull(absent.c_str(), nullptr, 10)), &flags)) {
    return 2;
  }
  EnvironmentValue(L"STAND_IN_HOLD_MS", &present);
  if (present) {
    StartCopy(kHoldArgument);
  }
  EnvironmentValue(L"STAND_IN_LEAVE_MS", &present);
  if (present) {
    StartCopy(kLeaveArgument);
  }
  const std::wstring report = EnvironmentValue(L"STAND_IN_REPORT", &present);
  if (present) {
    const std::vector<std::string> writes = ReportWrites(report);
    for (size_t i = 0; i < writes.size(); ++i) {
      if (i != 0) {
        Sleep(100);
      }
      DWORD written = 0;
      WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), writes[i].data(), static_cast<DWORD>(writes[i].size()), &written,
                nullptr);
    }
  }
  const std::wstring hang = EnvironmentValue(L"STAND_IN_HANG", &present);
  if (present) {
    if (hang == L"closed") {
      CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    }
    Sleep(INFINITE);
  }
  const std::wstring status = EnvironmentValue(L"STAND_IN_EXIT", &present);
  return present ? static_cast<int>(std::wcstoul(status.c_str(), nullptr, 0)) : 0;
}
