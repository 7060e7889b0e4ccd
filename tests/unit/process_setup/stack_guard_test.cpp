// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The project's own stack-protector support: a seeded guard, and an overrun
// that ends the process at once, with a fast-fail where the system has one
// and through TerminateProcess where it has none.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fast_fail_control.h"

extern "C" void* __stack_chk_guard;

namespace {

// Both copy into an 8-byte array on their own stack frame and give back what
// it holds; a longer text overruns it: by hand, caught by the guard on the
// way out; through memcpy, caught by its fortified form before the copy.
__attribute__((noinline)) std::string OverrunByHand(const char* text, size_t length) {
  char buffer[8];
  volatile char* out = buffer;
  for (size_t i = 0; i < length; ++i) {
    out[i] = text[i];
  }
  __asm__ __volatile__("" : : "r"(buffer) : "memory");
  return std::string(buffer, sizeof buffer);
}

__attribute__((noinline)) std::string OverrunWithMemcpy(const char* text, size_t length) {
  char buffer[8];
  std::memcpy(buffer, text, length);
  __asm__ __volatile__("" : : "r"(buffer) : "memory");
  return std::string(buffer, sizeof buffer);
}

TEST(StackGuard, GuardIsSeeded) {
  EXPECT_NE(__stack_chk_guard, nullptr);
  EXPECT_NE(__stack_chk_guard, reinterpret_cast<void*>(static_cast<ULONG_PTR>(0xFF0A0D00))) << "fallback value";
}

// Each process gets a guard of its own: a death test's child is a new
// process, which hands its guard back as its exit code (30 bits of it, so
// that two guards agree there by chance once in a billion runs).
TEST(StackGuardDeathTest, EachProcessHasItsOwnGuard) {
  const auto lowBits = [](void* guard) { return static_cast<int>(reinterpret_cast<ULONG_PTR>(guard) & 0x3FFFFFFF); };
  const int own = lowBits(__stack_chk_guard);
  EXPECT_EXIT(ExitProcess(static_cast<UINT>(lowBits(__stack_chk_guard))), [own](int code) { return code != own; },
              "");
}

TEST(StackGuardDeathTest, AnOverrunEndsTheProcessAtOnce) {
  const std::string text(64, 'x');
  const auto overrun = testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN));
  EXPECT_EXIT(OverrunByHand(text.data(), text.size()), overrun, "");
  EXPECT_EXIT(OverrunWithMemcpy(text.data(), text.size()), overrun, "");
}

// Ends the process with a status of its own: no exception handler may run
// on the way out of an overrun.
LONG WINAPI EndInTheHandler(EXCEPTION_POINTERS*) {
  ExitProcess(0xE4);
}

// Both kinds of overrun, by a process that has fast-fail and by one that has
// not.
struct OverrunCase {
  const char* name;
  std::string (*overrun)(const char*, size_t);
};
const OverrunCase kOverruns[] = {{"by hand", OverrunByHand}, {"through memcpy", OverrunWithMemcpy}};

// Either way the process ends with STATUS_STACK_BUFFER_OVERRUN and no
// exception handler runs (the one installed here would end it with 0xE4).
// Before Windows 8 there is no fast-fail, and the interrupt would be an
// access violation for the handlers: the process is ended through
// TerminateProcess, which says so on standard error. Where there is one, the
// interrupt ends it: TerminateProcess reached after it would end the process
// with kTerminatedAfterFastFail.
TEST(StackGuardDeathTest, AnOverrunEndsTheProcessWithOrWithoutFastFail) {
  struct Case {
    const char* name;
    FastFailSupport support;
    const char* standardError;
  };
  const Case cases[] = {
      {"fast-fail missing", FastFailSupport::Missing, "TerminateProcess\\(0xC0000409\\)"},
      {"fast-fail present", FastFailSupport::Present, ""},
  };
  const std::string text(64, 'x');
  const auto overrun = testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN));
  for (const Case& c : cases) {
    for (const OverrunCase& o : kOverruns) {
      EXPECT_EXIT(
          {
            SetFastFailSupport(c.support);
            AddVectoredExceptionHandler(1, EndInTheHandler);
            o.overrun(text.data(), text.size());
          },
          overrun, c.standardError)
          << c.name << ", " << o.name;
    }
  }
}

// A copy that fits arrives whole, and the process goes on past the guard's
// check, with fast-fail as the system has it.
TEST(StackGuard, AFittingCopyArrivesAndTheProcessGoesOn) {
  const std::string text("1234567", 8);
  for (const OverrunCase& o : kOverruns) {
    EXPECT_EQ(o.overrun(text.data(), text.size()), text) << o.name;
  }
}

}  // namespace
