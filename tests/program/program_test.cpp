// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The shipped program started as an installation bootstrap starts it: a
// child process with its standard handles redirected, read to the end of the
// data, waited for with a time limit.
#include <windows.h>
#include <sddl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "child_process.h"
#include "test_support.h"

namespace {

// Exit codes from this value up are exceptions that ended the process.
constexpr DWORD kFirstExceptionCode = 0xC0000000;

std::wstring ProgramPath() {
  return ShippedProgram();
}

// The program started with its standard handles arranged so, read while it
// runs.
ChildStart ProgramStart(const std::wstring& arguments, ChildHandles handles) {
  ChildStart start;
  start.program = ProgramPath();
  start.arguments = arguments;
  start.handles = handles;
  start.readWhileRunning = true;
  return start;
}

struct Outcome {
  bool started = false;
  ChildOutcome child;
};

Outcome RunChild(const ChildStart& start) {
  StartedChild child;
  Outcome outcome;
  outcome.started = StartChildProcess(start, &child);
  if (outcome.started) {
    outcome.child = FinishChildProcess(&child, kChildTimeLimitMs);
  }
  return outcome;
}

Outcome RunProgram(const std::wstring& arguments, ChildHandles handles) {
  return RunChild(ProgramStart(arguments, handles));
}

// What a parent must receive: the logon SID's string form, one NUL, nothing
// more.
std::string ExpectedReport() {
  return AsciiBytes(OwnLogonSidText()) + '\0';
}

void ExpectCleanExit(const ChildOutcome& outcome, DWORD exitCode, const char* name) {
  ASSERT_TRUE(outcome.exited) << name << ": still running at the time limit, killed";
  ASSERT_LT(outcome.exitCode, kFirstExceptionCode) << name << ": crashed with 0x" << std::hex << outcome.exitCode;
  EXPECT_EQ(outcome.exitCode, exitCode) << name;
}

void ExpectCleanExit(const Outcome& outcome, DWORD exitCode, const char* name) {
  ASSERT_TRUE(outcome.started) << name << ": " << GetLastError();
  ExpectCleanExit(outcome.child, exitCode, name);
}

TEST(Program, WritesTheLogonSidAndOneNulToAPipe) {
  const Outcome outcome = RunProgram(L"", ChildHandles::Pipes);
  ExpectCleanExit(outcome, 0, "pipe");
  ASSERT_EQ(ExpectedReport().size(), OwnLogonSidText().size() + 1);
  EXPECT_EQ(outcome.child.output, ExpectedReport());

  // The text is a SID the system itself accepts.
  PSID sid = nullptr;
  ASSERT_FALSE(outcome.child.output.empty());
  const std::wstring text(outcome.child.output.begin(), outcome.child.output.end() - 1);
  EXPECT_TRUE(ConvertStringSidToSidW(text.c_str(), &sid)) << outcome.child.output;
  LocalFree(sid);
}

TEST(Program, WritesTheSameBytesToAFile) {
  const Outcome outcome = RunProgram(L"", ChildHandles::OutputFile);
  ExpectCleanExit(outcome, 0, "file");
  EXPECT_EQ(outcome.child.output, ExpectedReport());
}

// A parent may pass one handle as both standard output and standard input:
// the report arrives whole, and the program ends cleanly.
TEST(Program, ReportsWhenOneHandleIsBothOutputAndInput) {
  const Outcome outcome = RunProgram(L"", ChildHandles::OnePipeForBoth);
  ExpectCleanExit(outcome, 0, "one pipe for both");
  EXPECT_EQ(outcome.child.output, ExpectedReport());
}

TEST(Program, ExitsZeroWithoutABoxWhenNothingCanTakeTheReport) {
  // A box would keep the program waiting until the time limit.
  ExpectCleanExit(RunProgram(L"", ChildHandles::None), 0, "no standard handles");
  ExpectCleanExit(RunProgram(L"", ChildHandles::ReaderClosed), 0, "reader closed");
}

// The show state a parent asks for concerns only the box: the report comes
// whatever it is, SW_HIDE as NSIS's nsExec passes it included.
TEST(Program, ReportsWhateverShowStateItsParentAsks) {
  for (const int showWindow : {SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINNOACTIVE}) {
    ChildStart start = ProgramStart(L"", ChildHandles::Pipes);
    start.showWindow = showWindow;
    const std::string name = "show state " + std::to_string(showWindow);
    const Outcome outcome = RunChild(start);
    ExpectCleanExit(outcome, 0, name.c_str());
    EXPECT_EQ(outcome.child.output, ExpectedReport()) << name;
  }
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
    const Outcome outcome = RunProgram(c.arguments, ChildHandles::Pipes);
    ExpectCleanExit(outcome, 0, c.name);
    EXPECT_EQ(outcome.child.output, ExpectedReport()) << c.name;
  }
}

TEST(Program, ThirtyTwoCopiesAtOnceAllReport) {
  std::vector<StartedChild> children(32);
  std::vector<DWORD> startErrors;
  for (StartedChild& child : children) {
    startErrors.push_back(StartChildProcess(ProgramStart(L"", ChildHandles::Pipes), &child) ? ERROR_SUCCESS
                                                                                          : GetLastError());
  }
  // Every copy that started is finished, whatever became of the others: a
  // reader thread left running would end the whole test program.
  for (size_t i = 0; i < children.size(); ++i) {
    const std::string name = "copy " + std::to_string(i);
    if (startErrors[i] != ERROR_SUCCESS) {
      ADD_FAILURE() << name << " was not started: error " << startErrors[i];
      continue;
    }
    const ChildOutcome outcome = FinishChildProcess(&children[i], kChildTimeLimitMs);
    ExpectCleanExit(outcome, 0, name.c_str());
    EXPECT_EQ(outcome.output, ExpectedReport()) << name;
  }
}

// The process-wide DLL search is restricted as the program starts, before
// its report: a copy of it whose DLL search writes each setting it makes to
// standard error, here the very handle of standard output.
TEST(Program, RestrictsTheDllSearchBeforeItReports) {
  ChildStart start = ProgramStart(L"", ChildHandles::Pipes);
  start.program = BesideThisProgram(L"logonsid_recording_dll_search.exe");
  start.errorsWithOutput = true;
  const Outcome outcome = RunChild(start);
  ExpectCleanExit(outcome, 0, "recording copy");
  char setting[64];
  snprintf(setting, sizeof setting, "SetDefaultDllDirectories(0x%08lX)\n",
           static_cast<unsigned long>(LOAD_LIBRARY_SEARCH_SYSTEM32));
  EXPECT_EQ(outcome.child.output, setting + ExpectedReport());
}

TEST(Program, CarriesItsVersion) {
  // The build's version, as four numbers and as the resource's strings write
  // them ("1, 0, 0, 33333").
  WORD parts[4] = {};
  ASSERT_EQ(swscanf(PROGRAM_VERSION, L"%hu.%hu.%hu.%hu", &parts[0], &parts[1], &parts[2], &parts[3]), 4)
      << PROGRAM_VERSION;
  const std::wstring versionText = std::to_wstring(parts[0]) + L", " + std::to_wstring(parts[1]) + L", " +
                                   std::to_wstring(parts[2]) + L", " + std::to_wstring(parts[3]);

  const std::wstring path = ProgramPath();
  DWORD ignored = 0;
  std::vector<BYTE> info(GetFileVersionInfoSizeW(path.c_str(), &ignored));
  ASSERT_FALSE(info.empty());
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(parts[1], parts[0]));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(parts[3], parts[2]));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(parts[1], parts[0]));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(parts[3], parts[2]));

  for (const wchar_t* name : {L"FileVersion", L"ProductVersion"}) {
    wchar_t* text = nullptr;
    const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    ASSERT_TRUE(VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&text), &length)) << name;
    EXPECT_EQ(text, versionText) << name;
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
