// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform_control.h"
#include "test_support.h"

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The events that concern the standard handles, in order.
std::vector<std::string> StandardHandleEvents() {
  std::vector<std::string> events;
  for (const std::string& event : PlatformEvents()) {
    if (StartsWith(event, "GetStdHandle") || StartsWith(event, "WriteFile") ||
        (StartsWith(event, "CloseHandle") && event != "CloseHandle(token)")) {
      events.push_back(event);
    }
  }
  return events;
}

// A logon SID as long as they come: both its texts need memory of their own.
const wchar_t* const kLongSid = L"S-1-5-5-4294967295-4294967295";

int IndexOf(const std::string& event) {
  const std::vector<std::string>& events = PlatformEvents();
  const auto found = std::find(events.begin(), events.end(), event);
  return found == events.end() ? -1 : static_cast<int>(found - events.begin());
}

// The index of the first event that starts so, or -1.
int IndexOfFirst(const std::string& start) {
  const std::vector<std::string>& events = PlatformEvents();
  for (size_t i = 0; i < events.size(); ++i) {
    if (StartsWith(events[i], start)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The calls that go to user32, which the box loads.
const char* const kUser32Calls[] = {
    "MessageBoxW",  "GetProcessWindowStation", "GetUserObjectInformationW", "GetThreadDesktop", "OpenInputDesktop",
    "CloseDesktop", "SystemParametersInfoW",
};

int IndexOfFirstUser32Call() {
  int first = -1;
  for (const char* call : kUser32Calls) {
    const int index = IndexOfFirst(call);
    if (index != -1 && (first == -1 || index < first)) {
      first = index;
    }
  }
  return first;
}

// A folder of the test's own under the system's temporary folder, for a
// program path to point into; removed with whatever a row left in it.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    wchar_t temporary[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temporary);
    path_ = std::wstring(temporary, length) + L"logonsid-report-test-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TemporaryFolder() { RemoveDirectoryW(path_.c_str()); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// Makes what a row puts beside the program, and removes it again.
bool MakeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  CloseHandle(file);
  return true;
}

void RemoveFileOrFolder(const std::wstring& path) {
  if (!DeleteFileW(path.c_str())) {
    RemoveDirectoryW(path.c_str());
  }
}

class ReportLogonSidTest : public testing::Test {
 protected:
  void SetUp() override { ResetPlatform(); }

  // Everything the program took is given back, whatever the path.
  void ExpectNothingHeld(const char* name) {
    EXPECT_EQ(CountLiveHeapBlocks(), 0) << name;
    EXPECT_EQ(CountLiveSystemTexts(), 0) << name;
    EXPECT_EQ(CountOpenTokens(), 0) << name;
    EXPECT_EQ(CountOpenDesktops(), 0) << name;
    EXPECT_EQ(IndexOf("CloseDesktop(thread)"), -1) << name << ": the thread's desktop is not the program's to close";
  }
};

TEST_F(ReportLogonSidTest, WritesTheSidAndOneNulInASingleWrite) {
  const std::string sid = AsciiBytes(OwnLogonSidText());
  ASSERT_FALSE(sid.empty());

  EXPECT_TRUE(ReportLogonSid());

  ASSERT_EQ(WritesToStandardOutput().size(), 1u);
  EXPECT_EQ(WritesToStandardOutput()[0], sid + '\0');
  EXPECT_TRUE(ShownBoxes().empty());
  ExpectNothingHeld("success");
}

TEST_F(ReportLogonSidTest, FetchesBothHandlesWritesThenClosesOutputThenInput) {
  ASSERT_TRUE(ReportLogonSid());
  const std::string count = std::to_string(AsciiBytes(OwnLogonSidText()).size() + 1);
  const std::vector<std::string> expected = {
      "GetStdHandle(output)", "GetStdHandle(input)", "WriteFile(output, " + count + ")",
      "CloseHandle(output)",  "CloseHandle(input)",
  };
  EXPECT_EQ(StandardHandleEvents(), expected);
  // The SID copy, the second block taken, goes only after the report is out.
  EXPECT_GT(IndexOf("HeapFree #2"), IndexOf("CloseHandle(input)"));
}

// Whatever the parent attached, and whatever the write did, the report is
// done: each handle that is really there is closed once, output first, and
// neither null nor INVALID_HANDLE_VALUE is handed to CloseHandle.
TEST_F(ReportLogonSidTest, ReportsSuccessWhateverBecomesOfTheWrite) {
  struct Case {
    const char* name;
    HANDLE output;
    HANDLE input;
    bool writeFails;
    std::vector<std::string> closes;
  };
  const Case cases[] = {
      {"the reader has gone", kStandardOutput, kStandardInput, true, {"CloseHandle(output)", "CloseHandle(input)"}},
      {"no standard handles", nullptr, nullptr, false, {}},
      {"invalid standard handles", INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, false, {}},
      {"one handle as both", kStandardOutput, kStandardOutput, false, {"CloseHandle(output)"}},
      {"output alone", kStandardOutput, nullptr, false, {"CloseHandle(output)"}},
      {"input alone", INVALID_HANDLE_VALUE, kStandardInput, false, {"CloseHandle(input)"}},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    SetStandardHandles(c.output, c.input);
    if (c.writeFails) {
      FailPlatformCall(PlatformCall::WriteFile, 1, ERROR_NO_DATA);
    }
    EXPECT_TRUE(ReportLogonSid()) << c.name;
    std::vector<std::string> closes;
    int writes = 0;
    for (const std::string& event : StandardHandleEvents()) {
      if (StartsWith(event, "CloseHandle")) {
        closes.push_back(event);
      }
      writes += StartsWith(event, "WriteFile") ? 1 : 0;
    }
    EXPECT_EQ(writes, 1) << c.name;
    EXPECT_EQ(closes, c.closes) << c.name;
    EXPECT_TRUE(ShownBoxes().empty()) << c.name;
    ExpectNothingHeld(c.name);
  }
}

TEST_F(ReportLogonSidTest, ShowsTheCauseWritesNothingAndHoldsNothingOnFailure) {
  struct Case {
    const char* name;
    void (*arrange)();
    DWORD shown;
  };
  const Case cases[] = {
      {"token cannot be opened",
       [] { FailPlatformCall(PlatformCall::OpenProcessToken, 1, ERROR_ACCESS_DENIED); }, ERROR_ACCESS_DENIED},
      {"size query with an unexpected error",
       [] { FailPlatformCall(PlatformCall::GetTokenInformation, 1, ERROR_INVALID_HANDLE); }, ERROR_INVALID_HANDLE},
      {"second fetch fails", [] { FailPlatformCall(PlatformCall::GetTokenInformation, 2, ERROR_BAD_LENGTH); },
       ERROR_BAD_LENGTH},
      {"no memory for the list",
       [] { FailPlatformCall(PlatformCall::HeapAlloc, 1, ERROR_INSUFFICIENT_BUFFER); }, ERROR_NOT_ENOUGH_MEMORY},
      {"no memory for the copy", [] { FailPlatformCall(PlatformCall::HeapAlloc, 2, ERROR_SUCCESS); },
       ERROR_NOT_ENOUGH_MEMORY},
      {"CopySid fails", [] { FailPlatformCall(PlatformCall::CopySid, 1, ERROR_INVALID_SID); }, ERROR_INVALID_SID},
      {"no group carries the flag", [] { ScriptTokenGroups({{L"S-1-1-0", 7}, {L"S-1-5-5-0-9", 0x80000007}}); },
       ERROR_NOT_FOUND},
      {"empty group list", [] { ScriptTokenGroups({}); }, ERROR_NOT_FOUND},
      {"string conversion fails",
       [] { FailPlatformCall(PlatformCall::ConvertSidToStringSidW, 1, ERROR_OUTOFMEMORY); }, ERROR_OUTOFMEMORY},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    c.arrange();
    EXPECT_FALSE(ReportLogonSid()) << c.name;

    ASSERT_EQ(ShownBoxes().size(), 1u) << c.name;
    const ShownBox& box = ShownBoxes()[0];
    EXPECT_EQ(box.owner, nullptr) << c.name;
    EXPECT_EQ(box.caption, L"Install Bootstrap") << c.name;
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK)) << c.name;
    EXPECT_EQ(box.text, SystemText(c.shown)) << c.name;
    // Nothing written, and the standard handles left to the end of the process.
    EXPECT_TRUE(StandardHandleEvents().empty()) << c.name;
    ExpectNothingHeld(c.name);
  }
}

TEST_F(ReportLogonSidTest, ShowsATextNamingTheCodeWhenTheSystemHasNone) {
  ScriptTokenGroups({});
  FailPlatformCall(PlatformCall::FormatMessageW, 1, ERROR_MR_MID_NOT_FOUND);
  EXPECT_FALSE(ReportLogonSid());
  ASSERT_EQ(ShownBoxes().size(), 1u);
  const std::wstring& text = ShownBoxes()[0].text;
  EXPECT_NE(text.find(std::to_wstring(ERROR_NOT_FOUND)), std::wstring::npos) << "the code is named";
  EXPECT_EQ(text.find(L'?'), std::wstring::npos) << "nothing from the undefined buffer";
  ExpectNothingHeld("no system text");
}

// Where no one can see a box, the failure goes on as after a dismissed one:
// nothing written, nothing held, false at once. Where that cannot be told,
// the box is shown.
TEST_F(ReportLogonSidTest, ShowsTheBoxOnlyWhereSomeoneCanSeeIt) {
  struct Case {
    const char* name;
    void (*arrange)();
    bool shown;
  };
  const Case cases[] = {
      {"session 0", [] { SetSession(0); }, false},
      {"session 0, even on a visible station", [] { SetSession(0); SetWindowStationFlags(WSF_VISIBLE); }, false},
      {"a station that is not visible", [] { SetSession(1); SetWindowStationFlags(0); }, false},
      {"a visible station in a user's session", [] { SetSession(1); SetWindowStationFlags(WSF_VISIBLE); }, true},
      {"neither can be told",
       [] {
         FailPlatformCall(PlatformCall::ProcessIdToSessionId, 1, ERROR_ACCESS_DENIED);
         FailPlatformCall(PlatformCall::GetUserObjectInformationW, 1, ERROR_INVALID_HANDLE);
       },
       true},
      {"the session cannot be told, the station is not visible",
       [] {
         FailPlatformCall(PlatformCall::ProcessIdToSessionId, 1, ERROR_ACCESS_DENIED);
         SetWindowStationFlags(0);
       },
       false},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    ScriptTokenGroups({});
    c.arrange();
    EXPECT_FALSE(ReportLogonSid()) << c.name;
    EXPECT_EQ(ShownBoxes().size(), c.shown ? 1u : 0u) << c.name;
    if (c.shown && !ShownBoxes().empty()) {
      EXPECT_EQ(ShownBoxes()[0].text, SystemText(ERROR_NOT_FOUND)) << c.name;
    }
    EXPECT_TRUE(StandardHandleEvents().empty()) << c.name;
    ExpectNothingHeld(c.name);
  }
}

// A <program>.local beside the program, file or folder, or any doubt about
// one, leaves the box out; it is asked about before anything goes to user32.
// The program's path is made to point into a folder of the test's own.
TEST_F(ReportLogonSidTest, ShowsNoBoxBesideALocalRedirection) {
  const TemporaryFolder folder;
  const std::wstring program = folder.Path() + L"\\program.exe";
  const std::wstring local = program + L".local";
  // The longest path that still leaves room for ".local" and its NUL, in a
  // folder that is not there, and one unit more.
  const auto pathOfLength = [](size_t length) {
    const std::wstring folder = L"C:\\not-there\\";
    return folder + std::wstring(length - folder.size() - 4, L'x') + L".exe";
  };
  const std::wstring longest = pathOfLength(MAX_PATH - 1 - std::wstring(L".local").size());
  const std::wstring tooLong = pathOfLength(longest.size() + 1);
  struct Case {
    const char* name;
    std::wstring path;
    std::wstring besideIt;  // made as a folder, or a file when it ends in "file"
    bool asFile;
    PlatformCall failing;
    DWORD error;
    bool lookedUp;
    bool shown;
  };
  const PlatformCall none = PlatformCall::OpenProcessToken;  // never failed here: the token opens
  const Case cases[] = {
      {"nothing beside", program, L"", false, none, 0, true, true},
      {"a .local folder", program, local, false, none, 0, true, false},
      {"a .local file", program, local, true, none, 0, true, false},
      {"a folder named for the program without .exe", program, folder.Path() + L"\\program.local", false, none, 0,
       true, true},
      {"a program in a folder that is not there", L"C:\\not-there\\program.exe", L"", false, none, 0, true, true},
      {"the look-up says the file is not found", program, L"", false, PlatformCall::GetFileAttributesW,
       ERROR_FILE_NOT_FOUND, true, true},
      {"the look-up says the path is not found", program, L"", false, PlatformCall::GetFileAttributesW,
       ERROR_PATH_NOT_FOUND, true, true},
      {"the look-up is denied", program, L"", false, PlatformCall::GetFileAttributesW, ERROR_ACCESS_DENIED, true,
       false},
      {"the look-up fails otherwise", program, L"", false, PlatformCall::GetFileAttributesW, ERROR_NOT_READY, true,
       false},
      {"the program's path cannot be had", program, L"", false, PlatformCall::GetModuleFileNameW,
       ERROR_NOT_ENOUGH_MEMORY, false, false},
      {"the longest path that fits", longest, L"", false, none, 0, true, true},
      {"a path one unit too long", tooLong, L"", false, none, 0, false, false},
      {"a path longer than the buffer", tooLong + std::wstring(100, L'x'), L"", false, none, 0, false, false},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    ScriptTokenGroups({});
    SetSession(1);
    SetWindowStationFlags(WSF_VISIBLE);
    SetProgramPath(c.path);
    if (c.failing != none) {
      FailPlatformCall(c.failing, 1, c.error);
    }
    if (!c.besideIt.empty()) {
      ASSERT_TRUE(c.asFile ? MakeFile(c.besideIt) : CreateDirectoryW(c.besideIt.c_str(), nullptr) != FALSE)
          << c.name << ": error " << GetLastError();
    }
    EXPECT_FALSE(ReportLogonSid()) << c.name;
    if (!c.besideIt.empty()) {
      RemoveFileOrFolder(c.besideIt);
    }

    EXPECT_EQ(ShownBoxes().size(), c.shown ? 1u : 0u) << c.name;
    const int lookUp = IndexOf("GetFileAttributesW(" + AsciiBytes(c.path) + ".local)");
    EXPECT_EQ(lookUp != -1, c.lookedUp) << c.name;
    EXPECT_EQ(IndexOfFirst("GetFileAttributesW") == -1, !c.lookedUp) << c.name << ": looked up something else";
    const int user32 = IndexOfFirstUser32Call();
    if (c.shown) {
      EXPECT_LT(lookUp, user32) << c.name << ": user32 was asked first";
    } else {
      EXPECT_EQ(user32, -1) << c.name << ": user32 was asked all the same";
    }
    EXPECT_TRUE(StandardHandleEvents().empty()) << c.name;
    ExpectNothingHeld(c.name);
  }
}

// On a desktop other than the input desktop no one sees the box, unless a
// screen saver hides the input desktop for now; where that cannot be told,
// or the input desktop cannot be opened (a locked workstation's secure
// desktop), the box is shown. The input desktop is opened, and closed on
// every path.
TEST_F(ReportLogonSidTest, ShowsNoBoxOffTheInputDesktop) {
  struct Case {
    const char* name;
    const wchar_t* thread;
    const wchar_t* input;
    void (*arrange)();
    bool opened;
    bool shown;
  };
  const Case cases[] = {
      {"the input desktop", L"Default", L"Default", [] {}, true, true},
      {"names that differ only in case", L"default", L"DEFAULT", [] {}, true, true},
      {"a desktop of the parent's own", L"logonsid-test", L"Default", [] { SetScreenSaverRunning(false); }, true,
       false},
      {"a desktop whose name holds the input desktop's", L"Default2", L"Default", [] {}, true, false},
      {"another desktop, behind a screen saver", L"logonsid-test", L"Default", [] { SetScreenSaverRunning(true); },
       true, true},
      {"another desktop, the screen saver cannot be asked", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::SystemParametersInfoW, 1, ERROR_INVALID_PARAMETER); }, true, true},
      {"the input desktop cannot be opened", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::OpenInputDesktop, 1, ERROR_ACCESS_DENIED); }, false, true},
      {"the input desktop's name cannot be had", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::GetUserObjectInformationW, 3, ERROR_ACCESS_DENIED); }, true, true},
      {"the thread's desktop cannot be had", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::GetThreadDesktop, 1, ERROR_INVALID_HANDLE); }, false, true},
      {"the thread's desktop's name cannot be had", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::GetUserObjectInformationW, 2, ERROR_ACCESS_DENIED); }, false, true},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    ScriptTokenGroups({});
    SetSession(1);
    SetWindowStationFlags(WSF_VISIBLE);
    SetDesktopNames(c.thread, c.input);
    c.arrange();
    EXPECT_FALSE(ReportLogonSid()) << c.name;

    EXPECT_EQ(ShownBoxes().size(), c.shown ? 1u : 0u) << c.name;
    if (c.shown && !ShownBoxes().empty()) {
      EXPECT_EQ(ShownBoxes()[0].text, SystemText(ERROR_NOT_FOUND)) << c.name;
    }
    const int opened = IndexOfFirst("OpenInputDesktop");
    EXPECT_EQ(opened != -1 && IndexOf("CloseDesktop(input)") > opened, c.opened) << c.name;
    EXPECT_TRUE(StandardHandleEvents().empty()) << c.name;
    ExpectNothingHeld(c.name);
  }
}

// The checks in their order, each only where the one before it left the box
// in: the redirection, the session, the station, then the desktop.
TEST_F(ReportLogonSidTest, AsksAboutTheBoxInOrder) {
  struct Case {
    const char* name;
    void (*arrange)();
    std::vector<std::string> asked;
  };
  const std::vector<std::string> all = {"GetFileAttributesW", "ProcessIdToSessionId", "GetProcessWindowStation",
                                        "GetThreadDesktop", "OpenInputDesktop"};
  const Case cases[] = {
      {"every check passes", [] { SetSession(1); SetWindowStationFlags(WSF_VISIBLE); }, all},
      {"a redirection", [] { FailPlatformCall(PlatformCall::GetFileAttributesW, 1, ERROR_ACCESS_DENIED); },
       {"GetFileAttributesW"}},
      {"session 0", [] { SetSession(0); }, {"GetFileAttributesW", "ProcessIdToSessionId"}},
      {"a station that is not visible", [] { SetSession(1); SetWindowStationFlags(0); },
       {"GetFileAttributesW", "ProcessIdToSessionId", "GetProcessWindowStation"}},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    ScriptTokenGroups({});
    c.arrange();
    EXPECT_FALSE(ReportLogonSid()) << c.name;
    std::vector<std::string> asked;
    for (const std::string& event : PlatformEvents()) {
      for (const std::string& check : all) {
        if (StartsWith(event, check)) {
          asked.push_back(check);
        }
      }
    }
    EXPECT_EQ(asked, c.asked) << c.name;
    ExpectNothingHeld(c.name);
  }
}

// Every allocation the program's own code makes, on the way to a report and
// on the way to the box, is made to fail in turn: each run either reports in
// full or fails as cleanly as any other failure, and never throws. Where
// memory stays exhausted, every allocation from that one on fails too, so
// the box's own text cannot be built either: the run then ends without a box.
TEST_F(ReportLogonSidTest, AnExhaustedHeapIsAFailureLikeAnyOther) {
  struct Path {
    const char* name;
    void (*arrange)();
    std::string report;
  };
  const Path paths[] = {
      {"the report", [] {}, AsciiBytes(OwnLogonSidText()) + '\0'},
      {"a long logon SID", [] { ScriptTokenGroups({{kLongSid, 0xC0000007}}); }, AsciiBytes(kLongSid) + '\0'},
      {"no logon SID", [] { ScriptTokenGroups({{L"S-1-1-0", 7}}); }, ""},
  };
  struct Exhaustion {
    const char* name;
    FailedAllocations failed;
    bool boxShown;
  };
  const Exhaustion exhaustions[] = {
      {"allocation N fails", FailedAllocations::OnlyTheNth, true},
      {"allocations from N on fail", FailedAllocations::TheNthAndEveryLater, false},
  };
  for (const Exhaustion& e : exhaustions) {
    for (const Path& p : paths) {
      ResetPlatform();
      p.arrange();
      WatchProgramAllocations(0, e.failed);
      ReportLogonSid();
      StopWatchingAllocations();
      const int reached = CountProgramAllocations();
      EXPECT_GT(reached, 0) << p.name << ": the path builds strings";

      for (int nth = 1; nth <= reached; ++nth) {
        const std::string name = std::string(p.name) + ", " + e.name + ", N = " + std::to_string(nth);
        ResetPlatform();
        p.arrange();
        WatchProgramAllocations(nth, e.failed);
        // Caught here, not by the test framework, whose own messages may
        // find no memory either.
        bool reported = false;
        bool threw = false;
        try {
          reported = ReportLogonSid();
        } catch (const std::bad_alloc&) {
          threw = true;
        }
        StopWatchingAllocations();

        EXPECT_FALSE(threw) << name << ": std::bad_alloc escaped";
        if (reported) {
          EXPECT_EQ(WritesToStandardOutput(), std::vector<std::string>{p.report}) << name;
          EXPECT_TRUE(ShownBoxes().empty()) << name;
        } else {
          EXPECT_TRUE(StandardHandleEvents().empty()) << name << ": nothing written";
          if (e.boxShown) {
            ASSERT_EQ(ShownBoxes().size(), 1u) << name;
            EXPECT_EQ(ShownBoxes()[0].text, SystemText(ERROR_NOT_ENOUGH_MEMORY)) << name;
            EXPECT_EQ(ShownBoxes()[0].caption, L"Install Bootstrap") << name;
          } else {
            EXPECT_TRUE(ShownBoxes().empty()) << name;
          }
        }
        if (!e.boxShown) {
          EXPECT_FALSE(reported) << name;
        }
        ExpectNothingHeld(name.c_str());
        EXPECT_EQ(CountLiveProgramAllocations(), 0) << name;
      }
    }
  }
}

}  // namespace
