// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "report.h"

#include <gtest/gtest.h>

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

class ReportLogonSidTest : public testing::Test {
 protected:
  void SetUp() override { ResetPlatform(); }

  // Everything the program took is given back, whatever the path.
  void ExpectNothingHeld(const char* name) {
    EXPECT_EQ(CountLiveHeapBlocks(), 0) << name;
    EXPECT_EQ(CountLiveSystemTexts(), 0) << name;
    EXPECT_EQ(CountOpenTokens(), 0) << name;
    EXPECT_EQ(CountOpenDesktops(), 0) << name;
    EXPECT_EQ(IndexOfEvent("CloseDesktop(thread)"), -1) << name << ": the thread's desktop is not the program's to close";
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
  EXPECT_GT(IndexOfEvent("HeapFree #2"), IndexOfEvent("CloseHandle(input)"));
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

// Where the box is left out, the failure goes on as after a dismissed one:
// nothing written, nothing held, false at once.
TEST_F(ReportLogonSidTest, WritesNothingWhereTheBoxIsLeftOut) {
  ScriptTokenGroups({});
  SetSession(0);
  EXPECT_FALSE(ReportLogonSid());
  EXPECT_TRUE(ShownBoxes().empty());
  EXPECT_TRUE(StandardHandleEvents().empty());
  ExpectNothingHeld("session 0");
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
