// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The deferred user32: every call in user32_calls.h made as the program makes
// it, through its import slot, with user32's functions as the loader's
// doubles answer them. Each suite runs in a process of its own, since user32
// is tried once in a process.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "loader_control.h"

namespace {

enum User32Call {
#define USER32_CALL(name, argumentBytes) k##name,
#include "process_setup/user32_calls.h"
#undef USER32_CALL
};

const char* const kNames[] = {
#define USER32_CALL(name, argumentBytes) #name,
#include "process_setup/user32_calls.h"
#undef USER32_CALL
};

// What the fakes return, told apart from a failure's zero.
template <typename Result>
Result Marker() {
  if constexpr (std::is_pointer_v<Result>) {
    return reinterpret_cast<Result>(static_cast<ULONG_PTR>(0x5117));
  } else {
    return static_cast<Result>(0x5117);
  }
}

// The names of the fakes that ran, in order.
std::vector<std::string> ran;

template <User32Call call, typename Result, typename... Arguments>
Result WINAPI Fake(Arguments...) {
  ran.push_back(kNames[call]);
  return Marker<Result>();
}

template <User32Call call, typename Result, typename... Arguments>
FARPROC FakeFor(Result(WINAPI*)(Arguments...)) {
  return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(&Fake<call, Result, Arguments...>));
}

// The call through the import slot, with every argument zero: the value in
// the slot is what the program calls. Whether it returned the fake's marker.
template <typename Result, typename... Arguments>
bool CallThroughSlot(Result(WINAPI* slot)(Arguments...)) {
  return slot(Arguments()...) == Marker<Result>();
}

struct Call {
  const char* name;
  FARPROC fake;
  bool (*callThroughSlot)();
};

const Call kCalls[] = {
#define USER32_CALL(name, argumentBytes) \
  {#name, FakeFor<k##name>(static_cast<decltype(&name)>(nullptr)), [] { return CallThroughSlot(&name); }},
#include "process_setup/user32_calls.h"
#undef USER32_CALL
};

const wchar_t* const kBoxDlls[] = {
#define BOX_DLL(name) name,
#include "process_setup/box_dlls.h"
#undef BOX_DLL
};

void AnswerFakes() {
  for (const Call& call : kCalls) {
    AnswerProcAddress(call.name, call.fake);
  }
}

// Every call, through its slot, reaches its own function of user32 and gives
// back what that returned. Before the first, the box's DLLs and then user32
// are loaded from the system directory, once.
TEST(PassesEachCallOn, ThroughItsOwnSlotToItsOwnFunction) {
  UseLoaderPreset(LoaderPreset::ShippedWindows);
  AnswerFakes();
  for (const Call& call : kCalls) {
    ran.clear();
    EXPECT_TRUE(call.callThroughSlot()) << call.name << ": not the function's result";
    EXPECT_EQ(ran, std::vector<std::string>{call.name}) << call.name;
  }
  std::wstring loads;
  for (const wchar_t* dll : kBoxDlls) {
    loads += L"LoadLibraryExW(\"" + std::wstring(dll) + L"\", 0x00000800)\n";
  }
  loads += L"LoadLibraryExW(\"user32.dll\", 0x00000800)\n";
  EXPECT_EQ(LoaderCalls(), loads);
}

// A user32 that will not load: every call fails, its cause in the last-error
// value, and user32 is tried once.
TEST(WithoutUser32, EveryCallFailsWithTheCause) {
  UseLoaderPreset(LoaderPreset::User32Unavailable);
  for (const Call& call : kCalls) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(call.callThroughSlot()) << call.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED)) << call.name;
  }
  const std::wstring calls = LoaderCalls();
  const std::wstring user32 = L"LoadLibraryExW(\"user32.dll\", 0x00000800)\n";
  const size_t first = calls.find(user32);
  EXPECT_NE(first, std::wstring::npos) << "user32 never tried";
  EXPECT_EQ(calls.find(user32, first + 1), std::wstring::npos) << "user32 tried again";
}

// A user32 that lacks the last call of the list: none of them is had, and
// none of the functions found runs.
TEST(WithoutOneCall, NoneIsHad) {
  UseLoaderPreset(LoaderPreset::ShippedWindows);
  AnswerFakes();
  MakeUnavailable(kNames[ARRAYSIZE(kNames) - 1]);
  ran.clear();
  for (const Call& call : kCalls) {
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(call.callThroughSlot()) << call.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND)) << call.name;
  }
  EXPECT_TRUE(ran.empty()) << ran.front();
}

}  // namespace
