// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "text_conv.h"

#include <gtest/gtest.h>

#include "platform_control.h"
#include "test_support.h"

namespace {

// Both strings carry their own length, so a row can hold an embedded NUL and still be compared
// past it.
struct NarrowCase {
  const char* name;
  std::wstring wide;
  std::string narrow;
};

TEST(NarrowToAscii, KeepsSevenBitUnitsAndDropsEveryOther) {
  const NarrowCase cases[] = {
      {"empty", L"", ""},
      {"a SID's string form", L"S-1-5-5-0-123456", "S-1-5-5-0-123456"},
      {"0x7F is kept", L"a\x7F", "a\x7F"},
      {"0x80 is dropped", L"a\x80z", "az"},
      {"an accented letter, then a digit", L"\u00E97", "7"},
      {"a surrogate pair goes whole", L"a\xD83D\xDE00z", "az"},
      {"a lone surrogate goes", L"\xDC00" L"b", "b"},
      {"the highest unit goes", L"\xFFFF", ""},
      {"an embedded NUL is kept", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const NarrowCase& c : cases) {
    EXPECT_EQ(NarrowToAscii(c.wide), c.narrow) << c.name;
  }
}

TEST(NarrowToAscii, PassesEverySevenBitUnitAndNoOther) {
  std::wstring everyUnit;
  std::string sevenBits;
  // The counter is wider than a 16-bit wchar_t, which would wrap after 0xFFFF and never end the
  // loop. NUL is left to the table above.
  for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
    everyUnit.push_back(static_cast<wchar_t>(unit));
    if (unit < 0x80) {
      sevenBits.push_back(static_cast<char>(unit));
    }
  }
  EXPECT_EQ(NarrowToAscii(everyUnit), sevenBits);
}

class SystemErrorTextTest : public testing::Test {
 protected:
  void SetUp() override { ResetPlatform(); }
};

TEST_F(SystemErrorTextTest, IsTheSystemsOwnTextLineEndIncluded) {
  for (const DWORD code : {ERROR_ACCESS_DENIED, ERROR_NOT_FOUND, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_SID}) {
    const std::wstring expected = SystemText(code);
    // Stops the test here, since an empty expectation would let an empty result pass.
    ASSERT_FALSE(expected.empty()) << code;
    EXPECT_EQ(SystemErrorText(code), expected) << code;
  }
}

TEST_F(SystemErrorTextTest, AsksTheSystemAloneWithoutArgumentsIntoTheFixedBuffer) {
  SystemErrorText(ERROR_ACCESS_DENIED);
  // 4096 is FORMAT_MESSAGE_FROM_SYSTEM with no other flag, and 5 is ERROR_ACCESS_DENIED. Comparing
  // the whole list also fails on any additional recorded event.
  const std::vector<std::string> expected = {"FormatMessageW(4096, 5, 0, 1024)"};
  EXPECT_EQ(PlatformEvents(), expected);
}

TEST_F(SystemErrorTextTest, NamesTheCodeWhenTheSystemGivesNoText) {
  struct Case {
    const char* name;
    DWORD code;
    bool failCall;
    const wchar_t* decimal;
  };
  // The decimal text must match the code: 0x2000ABCD is 536870912 + 43981 = 536914893.
  const Case cases[] = {
      {"the call fails", ERROR_ACCESS_DENIED, true, L"5"},
      {"a code with no system message", 0x2000ABCD, false, L"536914893"},
  };
  for (const Case& c : cases) {
    // SetUp runs once per test, not per row, so the reset is repeated before each case.
    ResetPlatform();
    if (c.failCall) {
      FailPlatformCall(PlatformCall::FormatMessageW, 1, ERROR_MR_MID_NOT_FOUND);
    }
    const std::wstring text = SystemErrorText(c.code);
    // Only the number is checked, leaving the fallback's wording free, except that it must not
    // contain a question mark.
    EXPECT_NE(text.find(c.decimal), std::wstring::npos) << c.name;
    EXPECT_EQ(text.find(L'?'), std::wstring::npos) << c.name << ": junk from the buffer";
  }
}

}  // namespace
