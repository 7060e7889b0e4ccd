// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: 0BSD
// How an installation bootstrap learns the logon SID of its session from
// logonsid.exe: start it by its full path, with its standard output on a
// pipe and in a job of its own, read the report while waiting for it, all
// within one time limit, check the report, use it.
//
// Usage: bootstrap_parent FULL-PATH-OF-LOGONSID.EXE
// Prints "logon SID: S-1-5-5-X-Y" and exits 0, or says on standard error what
// went wrong, prints nothing on standard output and exits with:
//   1  the program found no logon SID, and told the person why in its box
//      wherever a box could be seen;
//   2  it was still running at the time limit (its box left unanswered):
//      it has been ended;
//   3  no usable report: the path is not a full path, the program could not
//      be started, its report was longer than kLogonSidReadBound (it has been
//      ended), its output had not ended by the time limit, or it exited 0
//      without a report that is a logon SID;
//   4  it did not finish (a crash, 0xC0000409 after a stack overrun, 3 after
//      an abort, or ended from outside): nobody has been told anything;
//   5  this parent's wait for it, its read of the report, or the reading of
//      its exit status failed: what the program did is not known.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The program answers in well under a second, but its error box waits for
// a person to read it and press OK: the limit is sized for the person. Where
// no one can see a box, the program shows none and does not wait at all.
// It is the same limit as the installer recipes' LOGONSID_TIME_LIMIT_MS,
// which sets another here too when the parent is built: the tests build one
// with a limit of seconds, for a program that never ends.
#ifndef LOGONSID_TIME_LIMIT_MS
#define LOGONSID_TIME_LIMIT_MS (5 * 60 * 1000)
#endif
constexpr DWORD kLogonSidTimeLimitMs = LOGONSID_TIME_LIMIT_MS;

// A report is under 200 bytes (a SID's text and its NUL). Whatever writes
// more is not the program, and is not let fill this process's memory. The
// same bound as the recipes' LOGONSID_READ_BOUND.
constexpr DWORD kLogonSidReadBound = 4096;

// The exit code that the program, and whatever it started, gets when this
// parent ends it: neither 0 nor 1, so that nothing reads the end as the
// program's own answer. The same code as the recipes'
// LOGONSID_ENDED_EXIT_CODE.
constexpr UINT kLogonSidEndedExitCode = 258;

// One drive and the folders from its root (X:\...), or a UNC path
// (\\server\share\..., \\?\X:\...). Anything else is resolved against the
// current directory or the current drive, which whoever started the
// bootstrap chose: "logonsid.exe", ".\logonsid.exe", "X:logonsid.exe" and
// "\folder\logonsid.exe" could all start a program planted there.
bool IsFullPath(const std::wstring& path) {
  const auto isSeparator = [&path](size_t i) { return i < path.size() && (path[i] == L'\\' || path[i] == L'/'); };
  const wchar_t drive = path.empty() ? L'\0' : path[0];
  const bool onDrive = ((drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z')) && path.size() > 2 &&
                       path[1] == L':' && isSeparator(2);
  return onDrive || (isSeparator(0) && isSeparator(1));
}

DWORD MillisecondsLeft(ULONGLONG deadline) {
  const ULONGLONG now = GetTickCount64();
  return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
}

// A job that ends every process in it when its last handle is closed: when
// this parent closes it, or when this parent ends in any way.
HANDLE MakeJob() {
  const HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) {
    return nullptr;
  }
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    const DWORD error = GetLastError();
    CloseHandle(job);
    SetLastError(error);
    return nullptr;
  }
  return job;
}

// A pipe whose read end (*readEnd, this parent's) allows overlapped reads, so
// that a read can wait with a time limit, which CreatePipe's ends cannot.
// Neither end is inheritable: a child that another thread of the bootstrap
// starts meanwhile with every inheritable handle would otherwise take them,
// and the pipe would not end until that child has.
bool MakePipe(HANDLE* readEnd, HANDLE* writeEnd) {
  static LONG pipesMade = 0;
  const std::wstring name = L"\\\\.\\pipe\\logonsid-report-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                            std::to_wstring(InterlockedIncrement(&pipesMade)) + L"-" +
                            std::to_wstring(GetTickCount64());
  // One instance, and it must be the first of that name: a pipe that another
  // process made under the name first, or a client that connected to this
  // one before the write end did, makes this fail rather than supply the
  // report.
  const HANDLE server = CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, kLogonSidReadBound, 0,
      nullptr);
  if (server == INVALID_HANDLE_VALUE) {
    return false;
  }
  // Without FILE_FLAG_OVERLAPPED: the program's writes are plain ones.
  const HANDLE client = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (client == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    CloseHandle(server);
    SetLastError(error);
    return false;
  }
  *readEnd = server;
  *writeEnd = client;
  return true;
}

// Starts the program with its standard output on `output` and hands it no
// other handle of this process: the bootstrap's own files, pipes and other
// children's ends stay out of it. Standard input gets nothing, as the
// program never reads it. The program is put into `job` before it runs; where
// that is refused, *inJob is false and it runs outside the job. Windows 7
// lets a process be in one job only, and refuses when this parent is in one
// already (some launchers, and the Program Compatibility Assistant, start
// programs in a job): there, at the limit, the program alone is ended, not
// what it may have started. Windows 8 and later nest jobs.
bool StartWithOnlyItsOutput(const std::wstring& program, HANDLE output, HANDLE job, PROCESS_INFORMATION* process,
                            bool* inJob) {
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
  // cb is the extended structure's size, which is what tells Windows that
  // lpAttributeList is there. No STARTF_USESHOWWINDOW: a GUI program's first
  // ShowWindow takes wShowWindow from it, and SW_HIDE there would hide the
  // box from the person it is for.
  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdOutput = output;
  startup.lpAttributeList = list;
  std::wstring commandLine = L"\"" + program + L"\"";
  // A GUI-subsystem program: no console window appears, and none is needed.
  // Suspended until it is in the job, so that nothing it starts escapes it.
  const bool started =
      UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &output, sizeof output, nullptr,
                                nullptr) &&
      CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                     EXTENDED_STARTUPINFO_PRESENT | CREATE_SUSPENDED, nullptr, nullptr, &startup.StartupInfo, process);
  DWORD error = GetLastError();
  DeleteProcThreadAttributeList(list);
  if (started) {
    *inJob = AssignProcessToJobObject(job, process->hProcess) != FALSE;
    if (ResumeThread(process->hThread) != static_cast<DWORD>(-1)) {
      return true;
    }
    error = GetLastError();
    // One that cannot be ended would be waited for forever.
    if (TerminateProcess(process->hProcess, kLogonSidEndedExitCode)) {
      WaitForSingleObject(process->hProcess, INFINITE);
    }
    CloseHandle(process->hThread);
    CloseHandle(process->hProcess);
  }
  SetLastError(error);
  return false;
}

// Starts the program with its standard output on a pipe whose read end is
// returned in *output.
bool StartReporter(const std::wstring& program, HANDLE job, PROCESS_INFORMATION* process, HANDLE* output,
                   bool* inJob) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!MakePipe(&readEnd, &writeEnd)) {
    return false;
  }
  const bool started = StartWithOnlyItsOutput(program, writeEnd, job, process, inJob);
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

// Reads the pipe until its data ends, at most kLogonSidReadBound, and no later
// than `deadline`. The data ends when every write end is closed: the
// program's, and those of anything it passed its end to. False with
// ERROR_TIMEOUT when the data had not ended by the deadline, ERROR_MORE_DATA
// when there was more than kLogonSidReadBound, or the cause of a failed read;
// *report is then not a report.
bool ReadReport(HANDLE output, ULONGLONG deadline, std::string* report) {
  OVERLAPPED overlapped = {};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (overlapped.hEvent == nullptr) {
    return false;
  }
  // One byte past the bound, to tell a report of exactly the bound from a
  // longer one.
  std::string data(kLogonSidReadBound + 1, '\0');
  DWORD taken = 0;
  DWORD error = ERROR_SUCCESS;
  while (error == ERROR_SUCCESS) {
    DWORD read = 0;
    if (!ReadFile(output, &data[taken], static_cast<DWORD>(data.size()) - taken, &read, &overlapped)) {
      error = GetLastError();
    }
    if (error == ERROR_IO_PENDING) {
      const DWORD wait = WaitForSingleObject(overlapped.hEvent, MillisecondsLeft(deadline));
      error = wait == WAIT_OBJECT_0 ? ERROR_SUCCESS : wait == WAIT_TIMEOUT ? ERROR_TIMEOUT : GetLastError();
      if (error != ERROR_SUCCESS) {
        // The read must be over before `overlapped` and `data` go.
        CancelIo(output);
      }
      if (!GetOverlappedResult(output, &overlapped, &read, TRUE) && error == ERROR_SUCCESS) {
        error = GetLastError();
      }
    }
    if (error == ERROR_SUCCESS) {
      taken += read;
      if (taken > kLogonSidReadBound) {
        error = ERROR_MORE_DATA;
      }
    }
  }
  CloseHandle(overlapped.hEvent);
  if (error != ERROR_BROKEN_PIPE) {
    SetLastError(error);
    return false;
  }
  data.resize(taken);
  *report = data;
  return true;
}

// Ends the program, and whatever it started that is in its job, with
// kLogonSidEndedExitCode, and waits until the program has ended.
bool EndProgram(HANDLE job, HANDLE process) {
  const bool ended = job != nullptr ? TerminateJobObject(job, kLogonSidEndedExitCode)
                                    : TerminateProcess(process, kLogonSidEndedExitCode);
  // Both calls fail on a program that has ended already.
  if (!ended) {
    const DWORD error = GetLastError();
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
      SetLastError(error);
      return false;
    }
  }
  return WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
}

// Ends the program (EndProgram) and gives `status`, or 5 when it cannot be
// ended.
int StatusOnceEnded(HANDLE job, HANDLE process, int status) {
  if (EndProgram(job, process)) {
    return status;
  }
  std::fprintf(stderr, "the program cannot be ended: error %lu\n", GetLastError());
  return 5;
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

// What the program's run came to, once its output has been read to its end
// (readToEnd) or not (readError says why), and what this parent says of it:
// the parent's exit status.
int JudgeRun(HANDLE job, HANDLE process, bool readToEnd, DWORD readError, const std::string& report,
             ULONGLONG deadline) {
  if (!readToEnd && readError == ERROR_MORE_DATA) {
    std::fprintf(stderr, "the report is longer than %lu bytes, so not the program's: it is ended\n",
                 kLogonSidReadBound);
    return StatusOnceEnded(job, process, 3);
  }
  if (!readToEnd && readError != ERROR_TIMEOUT) {
    std::fprintf(stderr, "the report cannot be read: error %lu; the program is ended\n", readError);
    return StatusOnceEnded(job, process, 5);
  }
  const DWORD wait = WaitForSingleObject(process, MillisecondsLeft(deadline));
  if (wait == WAIT_TIMEOUT) {
    std::fprintf(stderr, "no answer within the time limit: the program was waiting on its error box, and is ended\n");
    return StatusOnceEnded(job, process, 2);
  }
  if (wait != WAIT_OBJECT_0) {
    std::fprintf(stderr, "the wait for the program failed: error %lu; it is ended\n", GetLastError());
    return StatusOnceEnded(job, process, 5);
  }
  // The program has ended, but what it started still holds the pipe.
  if (!readToEnd && StatusOnceEnded(job, process, 3) != 3) {
    return 5;
  }
  DWORD exitCode = 0;
  std::wstring sid;
  if (!GetExitCodeProcess(process, &exitCode)) {
    std::fprintf(stderr, "the program's exit status cannot be read: error %lu\n", GetLastError());
    return 5;
  }
  if (exitCode == 1) {
    std::fprintf(stderr, "the program found no logon SID; where a box could be seen, it has told the person why\n");
    return 1;
  }
  if (exitCode != 0) {
    // Not a status the program gives: it crashed, was stopped after a stack
    // overrun (0xC0000409) or an abort (3), or was ended from outside.
    std::fprintf(stderr, "the program did not finish (exit status 0x%08lX); nobody has been told\n", exitCode);
    return 4;
  }
  if (!readToEnd) {
    std::fprintf(stderr, "the program's output had not ended at the time limit: no usable report\n");
    return 3;
  }
  if (!ParseReport(report, &sid)) {
    std::fprintf(stderr, "the report is not a logon SID (S-1-5-5-X-Y) closed by one NUL\n");
    return 3;
  }
  std::wprintf(L"logon SID: %ls\n", sid.c_str());
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || !IsFullPath(argv[1])) {
    std::fprintf(stderr, "usage: bootstrap_parent FULL-PATH-OF-LOGONSID.EXE (X:\\... or \\\\server\\...)\n");
    return 3;
  }
  const std::wstring program = argv[1];
  const HANDLE job = MakeJob();
  if (job == nullptr) {
    std::fprintf(stderr, "cannot make a job for the program: error %lu\n", GetLastError());
    return 3;
  }
  PROCESS_INFORMATION process = {};
  HANDLE output = nullptr;
  bool inJob = false;
  if (!StartReporter(program, job, &process, &output, &inJob)) {
    std::fprintf(stderr, "cannot start the program: error %lu\n", GetLastError());
    CloseHandle(job);
    return 3;
  }

  // One deadline for the read and the wait: the program's output ends when
  // it exits, unless something it started holds the pipe.
  const ULONGLONG deadline = GetTickCount64() + kLogonSidTimeLimitMs;
  std::string report;
  const bool readToEnd = ReadReport(output, deadline, &report);
  const DWORD readError = readToEnd ? ERROR_SUCCESS : GetLastError();
  const int status = JudgeRun(inJob ? job : nullptr, process.hProcess, readToEnd, readError, report, deadline);

  CloseHandle(output);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Ends whatever the program started that is still in the job.
  CloseHandle(job);
  return status;
}
