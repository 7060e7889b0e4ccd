// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: 0BSD
// How an installation bootstrap learns the logon SID of its session from
// logonsid.exe: start it with its standard output on a pipe, wait for it
// with a time limit, read the report, check it, use it.
//
// Usage: bootstrap_parent [PATH-TO-LOGONSID.EXE]
// Prints "logon SID: S-1-5-5-X-Y" and exits 0, or says on standard error what
// went wrong, prints nothing on standard output and exits with:
//   1  the program found no logon SID, and told the person why in its box
//      wherever a box could be seen;
//   2  it was still waiting at the time limit: its box was left unanswered;
//   3  it could not be started, or it exited 0 without a usable report;
//   4  it did not finish (a crash, 0xC0000409 after a stack overrun, 3 after
//      an abort, or ended from outside): nobody has been told anything.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The program answers in well under a second, but its error box waits for
// a person to read it and press OK: the limit is sized for the person. Where
// no one can see a box, the program shows none and does not wait at all.
constexpr DWORD kTimeLimitMs = 5 * 60 * 1000;

// Far more than a report's size (a SID's text is under 200 bytes), so the
// program never waits on a full pipe and can be waited for before reading.
constexpr DWORD kPipeSize = 64 * 1024;

std::wstring ProgramBesideThisOne() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring own(path, length);
  return own.substr(0, own.find_last_of(L"\\/") + 1) + L"logonsid.exe";
}

// Starts the program with its standard output on `output` and hands it no
// other handle of this process: the bootstrap's own files, pipes and other
// children's ends stay out of it. Standard input gets nothing, as the
// program never reads it.
bool StartWithOnlyItsOutput(const std::wstring& program, HANDLE output, PROCESS_INFORMATION* process) {
  // A handle in the list must be inheritable, and only the handles in the
  // list are inherited.
  if (!SetHandleInformation(output, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
    return false;
  }
  SIZE_T listSize = 0;
  if (!InitializeProcThreadAttributeList(nullptr, 1, 0, &listSize) && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return false;
  }
  std::vector<unsigned char> listStorage(listSize);
  const auto list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(listStorage.data());
  if (!InitializeProcThreadAttributeList(list, 1, 0, &listSize)) {
    return false;
  }
  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdOutput = output;
  startup.lpAttributeList = list;
  std::wstring commandLine = L"\"" + program + L"\"";
  // A GUI-subsystem program: no console window appears, and none is needed.
  const bool started =
      UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &output, sizeof output, nullptr,
                                nullptr) &&
      CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, EXTENDED_STARTUPINFO_PRESENT, nullptr,
                     nullptr, &startup.StartupInfo, process);
  const DWORD error = GetLastError();
  DeleteProcThreadAttributeList(list);
  SetLastError(error);
  return started;
}

// Starts the program with its standard output on a pipe whose read end is
// returned in *output.
bool StartReporter(const std::wstring& program, PROCESS_INFORMATION* process, HANDLE* output) {
  // Both ends are made non-inheritable: a child that another thread of the
  // bootstrap starts meanwhile with every inheritable handle would otherwise
  // take them, and the pipe would not end until that child has.
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, nullptr, kPipeSize)) {
    return false;
  }
  const bool started = StartWithOnlyItsOutput(program, writeEnd, process);
  const DWORD error = GetLastError();
  // The parent's copy of the write end must go, or the pipe never ends.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
    SetLastError(error);
    return false;
  }
  *output = readEnd;
  return true;
}

std::string ReadToEnd(HANDLE output) {
  std::string data;
  char chunk[512];
  DWORD read = 0;
  while (ReadFile(output, chunk, sizeof chunk, &read, nullptr) && read != 0) {
    data.append(chunk, read);
  }
  return data;
}

// One of a logon SID's two numbers as the system writes it: decimal, no
// leading zero (0 itself is one digit), at most 32 bits.
bool IsSubAuthority(const std::string& text) {
  if (text.empty() || text.size() > 10 || (text[0] == '0' && text.size() > 1)) {
    return false;
  }
  unsigned long long value = 0;
  for (const char digit : text) {
    if (digit < '0' || digit > '9') {
      return false;
    }
    value = value * 10 + static_cast<unsigned>(digit - '0');
  }
  return value <= 0xFFFFFFFFu;
}

// A usable report is exactly S-1-5-5-X-Y and one NUL, nothing after it: the
// form of a logon SID and no other. A bootstrap puts the SID into security
// descriptors (SDDL), where any other SID (S-1-1-0 is Everyone) grants what
// it should not, and where text past the SID ("S-1-5-5-0-0)(A;;GA;;;WD)")
// adds entries of its own.
bool ParseReport(const std::string& report, std::wstring* sid) {
  const std::string prefix = "S-1-5-5-";
  if (report.size() <= prefix.size() || report.back() != '\0' || report.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  const std::string numbers = report.substr(prefix.size(), report.size() - prefix.size() - 1);
  const size_t dash = numbers.find('-');
  if (dash == std::string::npos || !IsSubAuthority(numbers.substr(0, dash)) ||
      !IsSubAuthority(numbers.substr(dash + 1))) {
    return false;
  }
  *sid = std::wstring(report.begin(), report.end() - 1);
  return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring program = argc > 1 ? argv[1] : ProgramBesideThisOne();
  PROCESS_INFORMATION process = {};
  HANDLE output = nullptr;
  if (!StartReporter(program, &process, &output)) {
    std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
    return 3;
  }

  int status = 0;
  DWORD exitCode = 0;
  std::wstring sid;
  if (WaitForSingleObject(process.hProcess, kTimeLimitMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    std::fprintf(stderr, "no answer within the time limit: the program is waiting on its error box\n");
    status = 2;
  } else if (!GetExitCodeProcess(process.hProcess, &exitCode)) {
    std::fprintf(stderr, "the program's exit status cannot be read: error %lu\n", GetLastError());
    status = 4;
  } else if (exitCode == 1) {
    std::fprintf(stderr, "the program found no logon SID; where a box could be seen, it has told the person why\n");
    status = 1;
  } else if (exitCode != 0) {
    // Not a status the program gives: it crashed, was stopped after a stack
    // overrun (0xC0000409) or an abort (3), or was ended from outside.
    std::fprintf(stderr, "the program did not finish (exit status 0x%08lX); nobody has been told\n", exitCode);
    status = 4;
  } else if (!ParseReport(ReadToEnd(output), &sid)) {
    std::fprintf(stderr, "the report is not a logon SID (S-1-5-5-X-Y) closed by one NUL\n");
    status = 3;
  } else {
    std::wprintf(L"logon SID: %ls\n", sid.c_str());
  }

  CloseHandle(output);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}
