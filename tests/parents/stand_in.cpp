// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Stands in for logonsid.exe where a parent's test needs an answer the
// program never gives, steered by its environment:
//   STAND_IN_REPORT  the bytes it writes to standard output, in one write
//                    (default: nothing written). "\0" stands for a NUL byte,
//                    "\xHH" for the byte of two hexadecimal digits HH,
//                    "\{N}" for N more copies of the byte before it, "\f" and
//                    "\w" for the dwFlags and the wShowWindow of the
//                    STARTUPINFO it was started with, in decimal: a parent
//                    that passes on S-1-5-5-\f-\w shows what it handed over;
//                    "\j" for 1 when, as its TLS callback ran, before its
//                    first thread did, it was in a job, and 0 when it was not;
//                    "\p" for 1 when its parent has a top-level window and
//                    each takes a message sent to it within a second, as a
//                    parent's windows must while it waits, and 0 when not.
//                    "\+" ends a write: what follows goes in another, 100 ms
//                    later. "\g", before anything is written, starts a
//                    holder (below) that holds the output for
//                    STAND_IN_HOLD_MS, or 60 s; "\h" does what STAND_IN_HANG
//                    does, for a row that sets nothing but the report
//   STAND_IN_EXIT    its exit status, decimal or 0x hexadecimal (default 0)
//   STAND_IN_HANG    when set, it never ends once it has written its report,
//                    holding its output, as the program does while its box
//                    waits for a person; set to "closed", it first closes its
//                    standard output
//   STAND_IN_ABSENT_HANDLE  a handle value, decimal, that must not be in this
//                    process: when it is, the stand-in writes nothing and
//                    exits 2
//   STAND_IN_HOLD_MS before its report, it starts a holder: a copy of itself
//                    that inherits its standard output and holds it for that
//                    many milliseconds after the stand-in has ended, as a
//                    grandchild may; the copy then creates the file named by
//                    STAND_IN_HOLD_MARK, so a test can tell whether the
//                    parent ended first
//   STAND_IN_LEAVE_MS before its report, it starts a copy of itself that
//                    inherits no handle, and so does not hold the output,
//                    which creates the file named by STAND_IN_HOLD_MARK after
//                    that many milliseconds: a descendant that outlives it
//   STAND_IN_PIPE    a file into which it writes, before its report, one line
//                    each: the name of its standard output's pipe, the owner
//                    and the DACL of the pipe as SDDL, and its token's user
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <tlhelp32.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// The copies started with these arguments hold the output, or leave a mark
// holding nothing.
constexpr wchar_t kHoldArgument[] = L"hold";
constexpr wchar_t kLeaveArgument[] = L"leave";

// Whether the process was in a job as its TLS callback ran: '1' or '0', or
// none when that could not be asked. Constant-initialised, as the callback
// runs before the C++ runtime has constructed anything.
char jobAtStart = '\0';

void NTAPI NoteJobAtStart(PVOID, DWORD reason, PVOID) {
  BOOL inJob = FALSE;
  if (reason == DLL_PROCESS_ATTACH && IsProcessInJob(GetCurrentProcess(), nullptr, &inJob)) {
    jobAtStart = inJob ? '1' : '0';
  }
}

}  // namespace

// Runs before the process's first thread, in the loader, where a parent
// that did not start it suspended has not yet put it into a job.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK standInTlsCallback = NoteJobAtStart;

namespace {

std::wstring EnvironmentValue(const wchar_t* name, bool* present) {
  wchar_t value[1024];
  const DWORD length = GetEnvironmentVariableW(name, value, ARRAYSIZE(value));
  *present = length != 0 && length < ARRAYSIZE(value);
  return *present ? std::wstring(value, length) : std::wstring();
}

// user32's calls that the window probe makes. The stand-in loads user32 only
// for the probe: loaded as it starts, it would open handles of its own
// (its window station and desktop) at values that STAND_IN_ABSENT_HANDLE
// may name.
struct WindowCalls {
  decltype(&EnumWindows) enumWindows = nullptr;
  decltype(&GetWindowThreadProcessId) windowProcess = nullptr;
  decltype(&SendMessageTimeoutW) sendMessageTimeout = nullptr;
};

// A parent's top-level windows, and whether each has taken a message.
struct WindowProbe {
  WindowCalls calls;
  DWORD process = 0;
  unsigned windows = 0;
  bool answered = true;
};

BOOL CALLBACK ProbeWindow(HWND window, LPARAM context) {
  WindowProbe& probe = *reinterpret_cast<WindowProbe*>(context);
  DWORD owner = 0;
  probe.calls.windowProcess(window, &owner);
  DWORD_PTR result = 0;
  if (owner == probe.process) {
    ++probe.windows;
    probe.answered =
        probe.answered && probe.calls.sendMessageTimeout(window, WM_NULL, 0, 0, SMTO_BLOCK, 1000, &result) != 0;
  }
  return TRUE;
}

template <typename Call>
void Take(HMODULE module, const char* name, Call* call) {
  *call = reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The parent's process id, or 0 when it cannot be learnt.
DWORD ParentProcessId() {
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return 0;
  }
  DWORD parent = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    if (entry.th32ProcessID == GetCurrentProcessId()) {
      parent = entry.th32ParentProcessID;
    }
  }
  CloseHandle(snapshot);
  return parent;
}

// Whether the parent process has a top-level window, and every one of them
// takes WM_NULL within a second: its thread takes messages as it waits.
bool ParentWindowsAnswer() {
  const HMODULE user32 = LoadLibraryExW(L"user32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (user32 == nullptr) {
    return false;
  }
  WindowProbe probe;
  Take(user32, "EnumWindows", &probe.calls.enumWindows);
  Take(user32, "GetWindowThreadProcessId", &probe.calls.windowProcess);
  Take(user32, "SendMessageTimeoutW", &probe.calls.sendMessageTimeout);
  probe.process = ParentProcessId();
  const bool probed = probe.process != 0 && probe.calls.enumWindows != nullptr &&
                      probe.calls.windowProcess != nullptr && probe.calls.sendMessageTimeout != nullptr &&
                      probe.calls.enumWindows(ProbeWindow, reinterpret_cast<LPARAM>(&probe));
  FreeLibrary(user32);
  return probed && probe.windows != 0 && probe.answered;
}

// What STAND_IN_REPORT says: the writes, in order, and whether a holder is
// started first and the stand-in hangs after the last write.
struct Report {
  std::vector<std::string> writes{std::string()};
  bool hold = false;
  bool hang = false;
};

Report ReadReport(const std::wstring& text) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  Report report;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string& bytes = report.writes.back();
    if (text[i] != L'\\' || i + 1 == text.size()) {
      bytes += static_cast<char>(text[i]);
      continue;
    }
    ++i;
    switch (text[i]) {
      case L'0':
        bytes += '\0';
        break;
      case L'x':
        bytes += static_cast<char>(std::wcstoul(text.substr(i + 1, 2).c_str(), nullptr, 16));
        i += 2;
        break;
      case L'f':
        bytes += std::to_string(startup.dwFlags);
        break;
      case L'w':
        bytes += std::to_string(startup.wShowWindow);
        break;
      case L'j':
        if (jobAtStart != '\0') {
          bytes += jobAtStart;
        }
        break;
      case L'p':
        bytes += ParentWindowsAnswer() ? '1' : '0';
        break;
      case L'+':
        report.writes.emplace_back();
        break;
      case L'g':
        report.hold = true;
        break;
      case L'h':
        report.hang = true;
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
  return report;
}

// Starts a copy of itself with `argument`, handing it standard output when
// `holding`; the stand-in does not wait for it.
void StartCopy(const wchar_t* argument, bool holding) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, ARRAYSIZE(path));
  if (length == 0 || length == ARRAYSIZE(path)) {
    return;
  }
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  if (holding) {
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  std::wstring commandLine = std::wstring(L"\"") + path + L"\" " + argument;
  // Standard handles of none for one that holds nothing: without
  // STARTF_USESTDHANDLES, Wine hands a child its parent's standard handles
  // even where it inherits none.
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = holding ? output : nullptr;
  PROCESS_INFORMATION process = {};
  if (CreateProcessW(path, &commandLine[0], nullptr, nullptr, holding, 0, nullptr, nullptr, &startup, &process)) {
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

// The copies: each waits its time, then leaves its mark.
int WaitThenMark(const wchar_t* timeVariable) {
  bool present = false;
  const std::wstring time = EnvironmentValue(timeVariable, &present);
  Sleep(present ? std::wcstoul(time.c_str(), nullptr, 10) : 60000);
  const std::wstring mark = EnvironmentValue(L"STAND_IN_HOLD_MARK", &present);
  if (present) {
    CloseHandle(CreateFileW(mark.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  }
  return 0;
}

// STAND_IN_PIPE's lines, for the pipe that is standard output.
void DescribePipe(const std::wstring& file) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  std::wstring lines;
  std::vector<unsigned char> nameStorage(sizeof(FILE_NAME_INFO) + 1024 * sizeof(wchar_t));
  const auto name = reinterpret_cast<FILE_NAME_INFO*>(nameStorage.data());
  if (GetFileInformationByHandleEx(output, FileNameInfo, name, static_cast<DWORD>(nameStorage.size()))) {
    lines += std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
  }
  lines += L"\n";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  wchar_t* sddl = nullptr;
  if (GetSecurityInfo(output, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, nullptr,
                      nullptr, nullptr, nullptr, &descriptor) == ERROR_SUCCESS &&
      ConvertSecurityDescriptorToStringSecurityDescriptorW(
          descriptor, SDDL_REVISION_1, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &sddl, nullptr)) {
    lines += sddl;
    LocalFree(sddl);
  }
  LocalFree(descriptor);
  lines += L"\n";
  HANDLE token = nullptr;
  if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    unsigned char user[512];
    DWORD size = 0;
    wchar_t* text = nullptr;
    if (GetTokenInformation(token, TokenUser, user, sizeof user, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(user)->User.Sid, &text)) {
      lines += text;
      LocalFree(text);
    }
    CloseHandle(token);
  }
  lines += L"\n";
  const HANDLE written =
      CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD count = 0;
  const std::string bytes(lines.begin(), lines.end());
  WriteFile(written, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr);
  CloseHandle(written);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
  if (std::wcscmp(commandLine, kHoldArgument) == 0) {
    return WaitThenMark(L"STAND_IN_HOLD_MS");
  }
  if (std::wcscmp(commandLine, kLeaveArgument) == 0) {
    return WaitThenMark(L"STAND_IN_LEAVE_MS");
  }
  bool present = false;
  const std::wstring absent = EnvironmentValue(L"STAND_IN_ABSENT_HANDLE", &present);
  DWORD flags = 0;
  if (present && GetHandleInformation(reinterpret_cast<HANDLE>(std::wcstoull(absent.c_str(), nullptr, 10)), &flags)) {
    return 2;
  }
  const std::wstring pipe = EnvironmentValue(L"STAND_IN_PIPE", &present);
  if (present) {
    DescribePipe(pipe);
  }
  EnvironmentValue(L"STAND_IN_LEAVE_MS", &present);
  if (present) {
    StartCopy(kLeaveArgument, false);
  }
  const Report report = ReadReport(EnvironmentValue(L"STAND_IN_REPORT", &present));
  EnvironmentValue(L"STAND_IN_HOLD_MS", &present);
  if (present || report.hold) {
    StartCopy(kHoldArgument, true);
  }
  for (size_t i = 0; i < report.writes.size(); ++i) {
    if (i != 0) {
      Sleep(100);
    }
    // A report of nothing is no write at all.
    if (!report.writes[i].empty()) {
      DWORD written = 0;
      WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), report.writes[i].data(), static_cast<DWORD>(report.writes[i].size()),
                &written, nullptr);
    }
  }
  const std::wstring hang = EnvironmentValue(L"STAND_IN_HANG", &present);
  if (present || report.hang) {
    if (hang == L"closed") {
      CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    }
    Sleep(INFINITE);
  }
  const std::wstring status = EnvironmentValue(L"STAND_IN_EXIT", &present);
  return present ? static_cast<int>(std::wcstoul(status.c_str(), nullptr, 0)) : 0;
}
