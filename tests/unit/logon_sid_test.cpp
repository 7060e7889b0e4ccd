// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "logon_sid.h"

#include <sddl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_control.h"
#include "test_support.h"

namespace {

// Whatever the lookup must not touch when it fails.
PSID const kUntouched = reinterpret_cast<PSID>(static_cast<ULONG_PTR>(0xABCD));

// Turns SID text into the raw bytes of the SID, so tests compare by content and not by pointer.
// Text that does not parse gives an empty string.
std::string SidBytes(const std::wstring& text) {
  PSID sid = nullptr;
  if (!ConvertStringSidToSidW(text.c_str(), &sid)) {
    return "";
  }
  // The bytes are copied out before LocalFree, because ConvertStringSidToSidW allocates the block
  // and leaves it to the caller to free.
  std::string bytes(static_cast<const char*>(sid), GetLengthSid(sid));
  LocalFree(sid);
  return bytes;
}

// The same bytes from a SID in memory. It must be a valid SID, since GetLengthSid reads its header
// to find the length.
std::string SidBytes(PSID sid) {
  return std::string(static_cast<const char*>(sid), GetLengthSid(sid));
}

class LookUpLogonSidTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetPlatform();
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token_));
  }
  void TearDown() override { CloseHandle(token_); }

  HANDLE token_ = nullptr;
};

TEST_F(LookUpLogonSidTest, CopiesTheTokensLogonSidIntoABlockOfItsOwn) {
  DWORD groupsSize = 0;
  // With no buffer this call is meant to fail. It is made only for the required size, which the
  // first heap block must match below.
  GetTokenInformation(token_, TokenGroups, nullptr, 0, &groupsSize);

  PSID copy = kUntouched;
  ASSERT_TRUE(LookUpLogonSid(token_, &copy));
  EXPECT_EQ(SidBytes(copy), SidBytes(OwnLogonSidText()));

  // The group block: zero-filled, exactly the size the system asked for, gone.
  // The copy: zero-filled, exactly the SID's length, the caller's.
  const std::vector<HeapBlockRecord>& blocks = HeapBlocks();
  // Stops the test on a mismatch, as the checks below index both records. They stand in order of
  // allocation: the group list, then the copy.
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_TRUE(blocks[0].onProcessHeap);
  EXPECT_EQ(blocks[0].allocationFlags, static_cast<DWORD>(HEAP_ZERO_MEMORY));
  EXPECT_EQ(blocks[0].size, groupsSize);
  EXPECT_TRUE(blocks[0].freed);
  EXPECT_EQ(blocks[0].freeFlags, 0u);
  EXPECT_TRUE(blocks[1].onProcessHeap);
  EXPECT_EQ(blocks[1].allocationFlags, static_cast<DWORD>(HEAP_ZERO_MEMORY));
  EXPECT_EQ(blocks[1].size, GetLengthSid(copy));
  EXPECT_FALSE(blocks[1].freed);

  ASSERT_TRUE(ReleaseLogonSid(copy));
  EXPECT_EQ(CountLiveHeapBlocks(), 0);
  EXPECT_EQ(HeapBlocks()[1].freeFlags, 0u);
}

// SE_GROUP_LOGON_ID is two bits, 0xC0000000, and both must be set. Masked with it, 0x80000007
// leaves 0x80000000, which is nonzero but not equal, so the entry is passed over; 0xC0000007
// leaves 0xC0000000 and matches. Position and other bits do not matter.
TEST_F(LookUpLogonSidTest, TakesTheFirstGroupCarryingBothFlagBits) {
  struct Case {
    const char* name;
    std::vector<ScriptedGroup> groups;
    const wchar_t* expected;  // null: no logon SID
  };
  const Case cases[] = {
      {"first of several flagged",
       {{L"S-1-1-0", 0x7}, {L"S-1-5-5-0-1", 0xC0000007}, {L"S-1-5-5-0-2", 0xC0000007}},
       L"S-1-5-5-0-1"},
      {"flag alone is enough", {{L"S-1-5-5-7-8", SE_GROUP_LOGON_ID}}, L"S-1-5-5-7-8"},
      {"high bit alone passed over",
       {{L"S-1-5-5-0-1", 0x80000007}, {L"S-1-5-5-0-2", 0xC0000007}},
       L"S-1-5-5-0-2"},
      {"low bit alone passed over",
       {{L"S-1-5-5-0-1", 0x40000007}, {L"S-1-5-5-0-2", 0xC0000007}},
       L"S-1-5-5-0-2"},
      {"flagged entry last of many",
       {{L"S-1-1-0", 7}, {L"S-1-5-32-545", 7}, {L"S-1-5-11", 7}, {L"S-1-16-8192", 0x60}, {L"S-1-5-5-1-2", 0xC0000007}},
       L"S-1-5-5-1-2"},
      {"no flagged group", {{L"S-1-1-0", 7}, {L"S-1-5-32-545", 7}}, nullptr},
      {"only halves of the flag", {{L"S-1-5-5-0-1", 0x80000000}, {L"S-1-5-5-0-2", 0x40000000}}, nullptr},
      {"empty list", {}, nullptr},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    ScriptTokenGroups(c.groups);
    // A stale code, so that ERROR_NOT_FOUND below can only have been set during the lookup.
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    PSID copy = kUntouched;
    const bool found = LookUpLogonSid(token_, &copy);
    if (c.expected == nullptr) {
      EXPECT_FALSE(found) << c.name;
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_FOUND)) << c.name;
      EXPECT_EQ(copy, kUntouched) << c.name;
      EXPECT_EQ(CountLiveHeapBlocks(), 0) << c.name;
      continue;
    }
    // Fatal, because after a failure copy still holds the marker address, and reading a SID from
    // there would crash the test.
    ASSERT_TRUE(found) << c.name;
    // The group block has been freed and overwritten by now, so a copy that
    // pointed into it would not match.
    EXPECT_EQ(SidBytes(copy), SidBytes(c.expected)) << c.name;
    EXPECT_EQ(CountLiveHeapBlocks(), 1) << c.name;
    ReleaseLogonSid(copy);
    EXPECT_EQ(CountLiveHeapBlocks(), 0) << c.name;
  }
}

TEST_F(LookUpLogonSidTest, RefusesANullPlaceBeforeAnySystemCall) {
  EXPECT_FALSE(LookUpLogonSid(token_, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CountPlatformCalls(), 0);
}

// Each row makes the nth use of one call fail. The later a call fails, the more is held: at the
// second fetch the group list, at CopySid the list and the new copy. Cleaning up must free these
// and still leave the first cause in the last-error value.
TEST_F(LookUpLogonSidTest, LeavesTheCauseAndNothingToFreeWhenACallFails) {
  struct Case {
    const char* name;
    PlatformCall call;
    int nth;
    DWORD error;     // what the failing call leaves
    DWORD expected;  // what the caller must find
  };
  // A size query normally fails with ERROR_INSUFFICIENT_BUFFER, so the first row uses another code
  // to make it a real failure. HeapAlloc sets no last error of its own, so both memory rows leave
  // a misleading code that the lookup must replace with ERROR_NOT_ENOUGH_MEMORY.
  const Case cases[] = {
      {"size query with an unexpected error", PlatformCall::GetTokenInformation, 1, ERROR_ACCESS_DENIED,
       ERROR_ACCESS_DENIED},
      {"second fetch", PlatformCall::GetTokenInformation, 2, ERROR_BAD_LENGTH, ERROR_BAD_LENGTH},
      {"no memory for the list", PlatformCall::HeapAlloc, 1, ERROR_INSUFFICIENT_BUFFER, ERROR_NOT_ENOUGH_MEMORY},
      {"no memory for the copy", PlatformCall::HeapAlloc, 2, ERROR_SUCCESS, ERROR_NOT_ENOUGH_MEMORY},
      {"CopySid", PlatformCall::CopySid, 1, ERROR_INVALID_SID, ERROR_INVALID_SID},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    FailPlatformCall(c.call, c.nth, c.error);
    PSID copy = kUntouched;
    EXPECT_FALSE(LookUpLogonSid(token_, &copy)) << c.name;
    EXPECT_EQ(GetLastError(), c.expected) << c.name;
    EXPECT_EQ(copy, kUntouched) << c.name;
    EXPECT_EQ(CountLiveHeapBlocks(), 0) << c.name;
  }
}

// A caller can release the SID while handling an earlier failure without losing its cause.
TEST_F(LookUpLogonSidTest, ReleaseKeepsTheLastErrorValue) {
  PSID copy = nullptr;
  ASSERT_TRUE(LookUpLogonSid(token_, &copy));
  // The heap double leaves a code of its own behind when it frees.
  SetLastError(ERROR_INVALID_SID);
  EXPECT_TRUE(ReleaseLogonSid(copy));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_SID));
  EXPECT_EQ(CountLiveHeapBlocks(), 0);
}

}  // namespace
