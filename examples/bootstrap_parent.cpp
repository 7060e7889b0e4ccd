// How an installation bootstrap learns the logon SID of its session from
// logonsid.exe: start it with its standard output on a pipe, wait for it
// with a time limit, read the report, check it, use it.
//
// Usage: bootstrap_parent [PATH-TO-LOGONSID.EXE]
// Prints "logon SID: S-1-5-5-..." and exits 0, or says what went wrong and
// exits 1 (the program reported failure), 2 (it was still waiting at the time
// limit, which means its error box was left unanswered) or 3 (it could
// not be started or its report is unusable).
#include <windows.h>
#include <sddl.h>

#include <cstdio>
#include <string>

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

// Starts the program with its standard output on a pipe whose read end is
// returned in *output. Standard input gets nothing; the program never reads it.
bool StartReporter(const std::wstring& program, PROCESS_INFORMATION* process, HANDLE* output) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, kPipeSize)) {
    return false;
  }
  // Only the write end goes to the child.
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writeEnd;
  std::wstring commandLine = L"\"" + program + L"\"";
  // A GUI-subsystem program: no console window appears, and none is needed.
  const bool started = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                      &startup, process) != FALSE;
  // The parent's copy of the write end must go, or the pipe never ends.
  CloseHandle(writeEnd);
  if (!started) {
    CloseHandle(readEnd);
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

// A usable report is ASCII text closed by exactly one NUL, and the text is a
// SID the system accepts.
bool ParseReport(const std::string& report, std::wstring* sid) {
  if (report.empty() || report.back() != '\0' || report.find('\0') != report.size() - 1) {
    return false;
  }
  const std::wstring text(report.begin(), report.end() - 1);
  PSID parsed = nullptr;
  if (!ConvertStringSidToSidW(text.c_str(), &parsed)) {
    return false;
  }
  LocalFree(parsed);
  *sid = text;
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
  } else if (!GetExitCodeProcess(process.hProcess, &exitCode) || exitCode != 0) {
    std::fprintf(stderr, "the program found no logon SID (exit status %lu)\n", exitCode);
    status = 1;
  } else if (!ParseReport(ReadToEnd(output), &sid)) {
    std::fprintf(stderr, "the report is not a SID closed by one NUL\n");
    status = 3;
  } else {
    std::wprintf(L"logon SID: %ls\n", sid.c_str());
  }

  CloseHandle(output);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return status;
}
