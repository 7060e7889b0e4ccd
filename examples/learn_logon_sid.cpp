// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: 0BSD
// How an installation bootstrap learns the logon SID of its session from
// logonsid.exe: start it by its full path, with its standard output on a
// pipe and in a job of its own, read the report while waiting for it, all
// within one time limit, and check the report byte by byte.
#include "learn_logon_sid.h"

#include <bcrypt.h>

#include <string>
#include <vector>

namespace {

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
// the call returns, or when the bootstrap ends in any way.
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

// A name for the pipe that no one can know beforehand, from the system's
// random number generator (documented from Vista on with an algorithm
// handle): a process id and a counter can be guessed, and a pipe made under
// the name first would deny the report.
std::wstring RandomPipeName() {
  BCRYPT_ALG_HANDLE generator = nullptr;
  if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&generator, BCRYPT_RNG_ALGORITHM, nullptr, 0))) {
    SetLastError(ERROR_GEN_FAILURE);
    return std::wstring();
  }
  unsigned char random[16];
  const bool generated = BCRYPT_SUCCESS(BCryptGenRandom(generator, random, sizeof random, 0));
  BCryptCloseAlgorithmProvider(generator, 0);
  if (!generated) {
    SetLastError(ERROR_GEN_FAILURE);
    return std::wstring();
  }
  std::wstring name = L"\\\\.\\pipe\\logonsid-report-";
  for (const unsigned char byte : random) {
    name += L"0123456789abcdef"[byte >> 4];
    name += L"0123456789abcdef"[byte & 15];
  }
  return name;
}

// The TOKEN_USER of this process's token: the user the pipe admits.
bool ReadOwnUser(std::vector<unsigned char>* tokenUser) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  DWORD size = 0;
  bool read = !GetTokenInformation(token, TokenUser, nullptr, 0, &size) && GetLastError() == ERROR_INSUFFICIENT_BUFFER;
  if (read) {
    tokenUser->resize(size);
    read = GetTokenInformation(token, TokenUser, tokenUser->data(), size, &size) != FALSE;
  }
  const DWORD error = GetLastError();
  CloseHandle(token);
  SetLastError(error);
  return read;
}

// A pipe whose read end (*readEnd, the bootstrap's) allows overlapped reads,
// so that a read can wait with a time limit, which CreatePipe's ends cannot.
// Neither end is inheritable: a child that another thread of the bootstrap
// starts meanwhile with every inheritable handle would otherwise take them,
// and the pipe would not end until that child has. Its owner and only entry
// are this process's user, so another user can neither open it nor change
// that.
bool MakePipe(HANDLE* readEnd, HANDLE* writeEnd) {
  const std::wstring name = RandomPipeName();
  std::vector<unsigned char> tokenUser;
  if (name.empty() || !ReadOwnUser(&tokenUser)) {
    return false;
  }
  const PSID user = reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
  std::vector<unsigned char> aclStorage(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(user));
  const auto acl = reinterpret_cast<ACL*>(aclStorage.data());
  SECURITY_DESCRIPTOR descriptor;
  if (!InitializeAcl(acl, static_cast<DWORD>(aclStorage.size()), ACL_REVISION) ||
      !AddAccessAllowedAce(acl, ACL_REVISION, GENERIC_ALL, user) ||
      !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorOwner(&descriptor, user, FALSE) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
  // One instance, and it must be the first of that name: a pipe that another
  // process made under the name first, or a client that connected to this
  // one before the write end did, makes this fail rather than supply the
  // report.
  const HANDLE server = CreateNamedPipeW(
      name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0, kLogonSidReadBound, 0,
      &attributes);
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
// program never reads it. With kLogonSidStartHidden among `flags` its
// windows are hidden, and it shows no box. The program is put into `job`
// before it runs; where that is refused, *inJob is false and it runs outside
// the job. Windows 7 lets a process be in one job only, and refuses when the
// bootstrap is in one already (some launchers, and the Program Compatibility
// Assistant, start programs in a job): there, at the limit, the program alone
// is ended, not what it may have started. Windows 8 and later nest jobs.
bool StartWithOnlyItsOutput(const std::wstring& program, DWORD flags, HANDLE output, HANDLE job,
                            PROCESS_INFORMATION* process, bool* inJob) {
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
  // lpAttributeList is there. STARTF_USESHOWWINDOW only to hide: with SW_HIDE
  // the program shows no box, and other show states may change how it shows.
  STARTUPINFOEXW startup = {};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  if ((flags & kLogonSidStartHidden) != 0) {
    startup.StartupInfo.dwFlags |= STARTF_USESHOWWINDOW;
    startup.StartupInfo.wShowWindow = SW_HIDE;
  }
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
bool StartReporter(const std::wstring& program, DWORD flags, HANDLE job, PROCESS_INFORMATION* process,
                   HANDLE* output, bool* inJob) {
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!MakePipe(&readEnd, &writeEnd)) {
    return false;
  }
  const bool started = StartWithOnlyItsOutput(program, flags, writeEnd, job, process, inJob);
  const DWORD error = GetLastError();
  // The bootstrap's copy of the write end must go, or the pipe never ends.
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
  // Both calls fail on a program that has ended already; one that has not
  // ended and cannot be ended would be waited for forever.
  if (!ended) {
    const DWORD error = GetLastError();
    if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
      SetLastError(error);
      return false;
    }
  }
  return WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0;
}

// Ends the program (EndProgram) and gives `status`, or kLogonSidUnwatched
// when it cannot be ended.
LogonSidStatus StatusOnceEnded(HANDLE job, HANDLE process, LogonSidStatus status, DWORD error) {
  if (!EndProgram(job, process)) {
    return kLogonSidUnwatched;
  }
  SetLastError(error);
  return status;
}

// One of a logon SID's two numbers as the system writes it, report[begin,
// end): decimal, no leading zero (0 itself is one digit), at most 32 bits.
bool IsSubAuthority(const std::string& report, size_t begin, size_t end) {
  if (begin == end || end - begin > 10 || (report[begin] == '0' && end - begin > 1)) {
    return false;
  }
  unsigned long long value = 0;
  for (size_t i = begin; i < end; ++i) {
    if (report[i] < '0' || report[i] > '9') {
      return false;
    }
    value = value * 10 + static_cast<unsigned>(report[i] - '0');
  }
  return value <= 0xFFFFFFFFu;
}

// A usable report is exactly S-1-5-5-X-Y and one NUL, nothing after it: the
// form of a logon SID and no other, judged byte by byte. A bootstrap puts the
// SID into security descriptors (SDDL), where any other SID (S-1-1-0 is
// Everyone) grants what it should not, and where text past the SID
// ("S-1-5-5-0-0)(A;;GA;;;WD)") adds entries of its own.
bool IsLogonSidReport(const std::string& report) {
  const std::string prefix = "S-1-5-5-";
  if (report.size() <= prefix.size() || report.back() != '\0' || report.compare(0, prefix.size(), prefix) != 0) {
    return false;
  }
  const size_t end = report.size() - 1;
  const size_t dash = report.find('-', prefix.size());
  return dash < end && IsSubAuthority(report, prefix.size(), dash) && IsSubAuthority(report, dash + 1, end);
}

// What the program's run came to, once its output has been read to its end
// (readToEnd) or not (readError says why).
LogonSidStatus JudgeRun(HANDLE job, HANDLE process, bool readToEnd, DWORD readError, const std::string& report,
                        ULONGLONG deadline) {
  if (!readToEnd && readError == ERROR_MORE_DATA) {
    return StatusOnceEnded(job, process, kLogonSidNoReport, readError);
  }
  if (!readToEnd && readError != ERROR_TIMEOUT) {
    return StatusOnceEnded(job, process, kLogonSidUnwatched, readError);
  }
  const DWORD wait = WaitForSingleObject(process, MillisecondsLeft(deadline));
  if (wait == WAIT_TIMEOUT) {
    return StatusOnceEnded(job, process, kLogonSidTimedOut, ERROR_TIMEOUT);
  }
  if (wait != WAIT_OBJECT_0) {
    return StatusOnceEnded(job, process, kLogonSidUnwatched, GetLastError());
  }
  // The program has ended, but what it started still holds the pipe.
  if (!readToEnd && !EndProgram(job, process)) {
    return kLogonSidUnwatched;
  }
  DWORD exitCode = 0;
  if (!GetExitCodeProcess(process, &exitCode)) {
    return kLogonSidUnwatched;
  }
  if (exitCode == 1) {
    return kLogonSidTold;
  }
  if (exitCode != 0) {
    // Not a status the program gives: it crashed, was stopped after a stack
    // overrun (0xC0000409) or an abort (3), or was ended from outside.
    return kLogonSidUnfinished;
  }
  if (!readToEnd) {
    SetLastError(ERROR_TIMEOUT);
    return kLogonSidNoReport;
  }
  if (!IsLogonSidReport(report)) {
    SetLastError(ERROR_INVALID_DATA);
    return kLogonSidNoReport;
  }
  return kLogonSidLearnt;
}

}  // namespace

LogonSidStatus LearnLogonSid(const wchar_t* programPath, DWORD timeLimitMs, DWORD flags, std::string* sid) {
  if (sid != nullptr) {
    sid->clear();
  }
  if (sid == nullptr || programPath == nullptr || (flags & ~kLogonSidStartHidden) != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kLogonSidNoReport;
  }
  const std::wstring program = programPath;
  if (!IsFullPath(program)) {
    SetLastError(ERROR_BAD_PATHNAME);
    return kLogonSidNoReport;
  }
  const HANDLE job = MakeJob();
  if (job == nullptr) {
    return kLogonSidNoReport;
  }
  PROCESS_INFORMATION process = {};
  HANDLE output = nullptr;
  bool inJob = false;
  if (!StartReporter(program, flags, job, &process, &output, &inJob)) {
    const DWORD error = GetLastError();
    CloseHandle(job);
    SetLastError(error);
    return kLogonSidNoReport;
  }

  // One deadline for the read and the wait: the program's output ends when
  // it exits, unless something it started holds the pipe.
  const ULONGLONG deadline = GetTickCount64() + timeLimitMs;
  std::string report;
  const bool readToEnd = ReadReport(output, deadline, &report);
  const DWORD readError = readToEnd ? ERROR_SUCCESS : GetLastError();
  const LogonSidStatus status =
      JudgeRun(inJob ? job : nullptr, process.hProcess, readToEnd, readError, report, deadline);
  const DWORD error = GetLastError();

  CloseHandle(output);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Ends whatever the program started that is still in the job.
  CloseHandle(job);
  if (status == kLogonSidLearnt) {
    sid->assign(report, 0, report.size() - 1);
  }
  SetLastError(error);
  return status;
}
