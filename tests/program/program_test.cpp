// The shipped program started as an installation bootstrap starts it: a
// child process with its standard handles redirected, read to the end of the
// data, waited for with a time limit.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "test_support.h"

namespace {

// Far more than a report takes; a child still running then waits for a
// person (a box) or hangs, and is killed.
constexpr DWORD kTimeLimitMs = 30000;

// Exit codes from this value up are exceptions that ended the process.
constexpr DWORD kFirstExceptionCode = 0xC0000000;

std::wstring ProgramPath() {
  return BesideThisProgram(L"logonsid.exe");
}

enum class Arrangement {
  Pipes,         // standard output and standard input are pipes
  OutputFile,    // standard output is a file
  NoHandles,     // no standard handles at all
  ReaderClosed,  // the read end is closed before the program runs
  OnePipeForBoth,  // one pipe's write end as both standard output and standard input
};

struct Outcome {
  bool started = false;
  bool exited = false;  // false: killed at the time limit
  DWORD exitCode = 0;
  std::string output;
};

bool MakePipe(HANDLE* parentEnd, HANDLE* childEnd, bool childWrites) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) {
    return false;
  }
  *parentEnd = childWrites ? read : write;
  *childEnd = childWrites ? write : read;
  return SetHandleInformation(*parentEnd, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

// A started child whose output is being collected.
struct Child {
  PROCESS_INFORMATION process = {};
  HANDLE outputReader = nullptr;
  std::wstring outputFile;
  std::thread reader;
  std::string output;
};

// Closes each of the child's ends that the parent made, once.
void CloseChildEnds(HANDLE childOutput, HANDLE childInput, HANDLE parentInput) {
  for (HANDLE handle : {childOutput, childInput == childOutput ? nullptr : childInput, parentInput}) {
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) {
      CloseHandle(handle);
    }
  }
}

// On false, nothing is left open and the cause is in the last-error value.
bool StartProgram(const std::wstring& arguments, Arrangement arrangement, Child* child) {
  std::wstring commandLine = L"\"" + ProgramPath() + L"\"" + arguments;
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  HANDLE childOutput = nullptr;
  HANDLE childInput = nullptr;
  HANDLE parentInput = nullptr;
  bool arranged = true;
  switch (arrangement) {
    case Arrangement::Pipes:
    case Arrangement::ReaderClosed:
      arranged = MakePipe(&child->outputReader, &childOutput, true) && MakePipe(&parentInput, &childInput, false);
      break;
    case Arrangement::OnePipeForBoth:
      arranged = MakePipe(&child->outputReader, &childOutput, true);
      childInput = childOutput;
      break;
    case Arrangement::OutputFile: {
      wchar_t folder[MAX_PATH];
      wchar_t file[MAX_PATH];
      GetTempPathW(MAX_PATH, folder);
      GetTempFileNameW(folder, L"sid", 0, file);
      child->outputFile = file;
      SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
      childOutput = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
      arranged = childOutput != INVALID_HANDLE_VALUE;
      break;
    }
    case Arrangement::NoHandles:
      break;
  }
  startup.hStdOutput = childOutput;
  startup.hStdInput = childInput;
  startup.hStdError = nullptr;
  const bool started = arranged && CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, CREATE_SUSPENDED,
                                                  nullptr, nullptr, &startup, &child->process) != FALSE;
  const DWORD cause = GetLastError();
  // The child holds its own ends now; the parent keeps only its reading end,
  // so the end of the data comes when the child closes its output.
  CloseChildEnds(childOutput, childInput, parentInput);
  if (!started || arrangement == Arrangement::ReaderClosed) {
    if (child->outputReader != nullptr) {
      CloseHandle(child->outputReader);
      child->outputReader = nullptr;
    }
  }
  if (!started) {
    if (!child->outputFile.empty()) {
      DeleteFileW(child->outputFile.c_str());
    }
    SetLastError(cause);
    return false;
  }
  if (child->outputReader != nullptr) {
    child->reader = std::thread([child] { child->output = ReadToEnd(child->outputReader); });
  }
  ResumeThread(child->process.hThread);
  return true;
}

Outcome FinishProgram(Child* child) {
  Outcome outcome;
  outcome.started = true;
  if (WaitForSingleObject(child->process.hProcess, kTimeLimitMs) == WAIT_OBJECT_0) {
    outcome.exited = true;
  } else {
    TerminateProcess(child->process.hProcess, 0xDEAD);
    WaitForSingleObject(child->process.hProcess, INFINITE);
  }
  GetExitCodeProcess(child->process.hProcess, &outcome.exitCode);
  if (child->reader.joinable()) {
    child->reader.join();
    outcome.output = child->output;
  }
  if (child->outputReader != nullptr) {
    CloseHandle(child->outputReader);
  }
  if (!child->outputFile.empty()) {
    HANDLE file = CreateFileW(child->outputFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    outcome.output = ReadToEnd(file);
    CloseHandle(file);
    DeleteFileW(child->outputFile.c_str());
  }
  CloseHandle(child->process.hThread);
  CloseHandle(child->process.hProcess);
  return outcome;
}

Outcome RunProgram(const std::wstring& arguments, Arrangement arrangement) {
  Child child;
  if (!StartProgram(arguments, arrangement, &child)) {
    return Outcome();
  }
  return FinishProgram(&child);
}

// What a parent must receive: the logon SID's string form, one NUL, nothing
// more.
std::string ExpectedReport() {
  return AsciiBytes(OwnLogonSidText()) + '\0';
}

void ExpectCleanExit(const Outcome& outcome, DWORD exitCode, const char* name) {
  ASSERT_TRUE(outcome.started) << name << ": " << GetLastError();
  ASSERT_TRUE(outcome.exited) << name << ": still running at the time limit, killed";
  ASSERT_LT(outcome.exitCode, kFirstExceptionCode) << name << ": crashed with 0x" << std::hex << outcome.exitCode;
  EXPECT_EQ(outcome.exitCode, exitCode) << name;
}

TEST(Program, WritesTheLogonSidAndOneNulToAPipe) {
  const Outcome outcome = RunProgram(L"", Arrangement::Pipes);
  ExpectCleanExit(outcome, 0, "pipe");
  ASSERT_EQ(ExpectedReport().size(), OwnLogonSidText().size() + 1);
  EXPECT_EQ(outcome.output, ExpectedReport());

  // The text is a SID the system itself accepts.
  PSID sid = nullptr;
  ASSERT_FALSE(outcome.output.empty());
  const std::wstring text(outcome.output.begin(), outcome.output.end() - 1);
  EXPECT_TRUE(ConvertStringSidToSidW(text.c_str(), &sid)) << outcome.output;
  LocalFree(sid);
}

TEST(Program, WritesTheSameBytesToAFile) {
  const Outcome outcome = RunProgram(L"", Arrangement::OutputFile);
  ExpectCleanExit(outcome, 0, "file");
  EXPECT_EQ(outcome.output, ExpectedReport());
}

// A parent may pass one handle as both standard output and standard input:
// the report arrives whole, and the program ends cleanly.
TEST(Program, ReportsWhenOneHandleIsBothOutputAndInput) {
  const Outcome outcome = RunProgram(L"", Arrangement::OnePipeForBoth);
  ExpectCleanExit(outcome, 0, "one pipe for both");
  EXPECT_EQ(outcome.output, ExpectedReport());
}

TEST(Program, ExitsZeroWithoutABoxWhenNothingCanTakeTheReport) {
  // A box would keep the program waiting until the time limit.
  ExpectCleanExit(RunProgram(L"", Arrangement::NoHandles), 0, "no standard handles");
  ExpectCleanExit(RunProgram(L"", Arrangement::ReaderClosed), 0, "reader closed");
}

TEST(Program, IgnoresItsArguments) {
  struct Case {
    const char* name;
    std::wstring arguments;
  };
  const Case cases[] = {
      {"many", L" /? -h --help /install 1 2 3"},
      {"quoted", L" \"a b\" \"\" \"c\\\"d\" \\\\server\\share"},
      {"non-ASCII", L" \u00E9t\u00E9 \u65E5\u672C \xD83D\xDE00"},
      {"30,000 characters", L" " + std::wstring(30000, L'x')},
  };
  for (const Case& c : cases) {
    const Outcome outcome = RunProgram(c.arguments, Arrangement::Pipes);
    ExpectCleanExit(outcome, 0, c.name);
    EXPECT_EQ(outcome.output, ExpectedReport()) << c.name;
  }
}

TEST(Program, ThirtyTwoCopiesAtOnceAllReport) {
  std::vector<Child> children(32);
  std::vector<DWORD> startErrors;
  for (Child& child : children) {
    startErrors.push_back(StartProgram(L"", Arrangement::Pipes, &child) ? ERROR_SUCCESS : GetLastError());
  }
  // Every copy that started is finished, whatever became of the others: a
  // reader thread left running would end the whole test program.
  for (size_t i = 0; i < children.size(); ++i) {
    const std::string name = "copy " + std::to_string(i);
    if (startErrors[i] != ERROR_SUCCESS) {
      ADD_FAILURE() << name << " was not started: error " << startErrors[i];
      continue;
    }
    const Outcome outcome = FinishProgram(&children[i]);
    ExpectCleanExit(outcome, 0, name.c_str());
    EXPECT_EQ(outcome.output, ExpectedReport()) << name;
  }
}

TEST(Program, CarriesItsVersion) {
  const std::wstring path = ProgramPath();
  DWORD ignored = 0;
  std::vector<BYTE> info(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(33333, 0));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(33333, 0));

  for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
    wchar_t* text = nullptr;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) << name;
    EXPECT_STREQ(text, L"1, 0, 0, 33333");
  }
}

// The system's own parser must accept the manifest: one it rejects stops the
// program from starting on Windows.
TEST(Program, CarriesAManifestTheSystemAccepts) {
  const std::wstring path = ProgramPath();
  ACTCTXW context = {};
  context.cbSize = sizeof context;
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = path.c_str();
  context.lpResourceName = MAKEINTRESOURCEW(1);
  const HANDLE activation = CreateActCtxW(&context);
  ASSERT_NE(activation, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  ReleaseActCtx(activation);
}

}  // namespace
