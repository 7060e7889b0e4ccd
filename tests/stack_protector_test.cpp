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

// Both overrun an 8-byte array on their own stack frame: one by hand, caught
// by the guard on the way out; one through memcpy, caught by its fortified
// form before the copy.
__attribute__((noinline)) void OverrunByHand(const char* text, size_t length) {
  char buffer[8];
  volatile char* out = buffer;
  for (size_t i = 0; i < length; ++i) {
    out[i] = text[i];
  }
  __asm__ __volatile__("" : : "r"(buffer) : "memory");
}

__attribute__((noinline)) void OverrunWithMemcpy(const char* text, size_t length) {
  char buffer[8];
  std::memcpy(buffer, text, length);
  __asm__ __volatile__("" : : "r"(buffer) : "memory");
}

TEST(StackProtector, GuardIsSeeded) {
  EXPECT_NE(__stack_chk_guard, nullptr);
  EXPECT_NE(__stack_chk_guard, reinterpret_cast<void*>(static_cast<ULONG_PTR>(0xFF0A0D00))) << "fallback value";
}

// Each process gets a guard of its own: a death test's child is a new
// process, which hands its guard back as its exit code (30 bits of it, so
// that two guards agree there by chance once in a billion runs).
TEST(StackProtectorDeathTest, EachProcessHasItsOwnGuard) {
  const auto lowBits = [](void* guard) { return static_cast<int>(reinterpret_cast<ULONG_PTR>(guard) & 0x3FFFFFFF); };
  const int own = lowBits(__stack_chk_guard);
  EXPECT_EXIT(ExitProcess(static_cast<UINT>(lowBits(__stack_chk_guard))), [own](int code) { return code != own; },
              "");
}

TEST(StackProtectorDeathTest, AnOverrunEndsTheProcessAtOnce) {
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

// Both kinds of overrun, with fast-fail missing and present; the stack is
// overrun after the handler is in place.
struct OverrunCase {
  const char* name;
  void (*overrun)(const char*, size_t);
};
const OverrunCase kOverruns[] = {{"by hand", OverrunByHand}, {"through memcpy", OverrunWithMemcpy}};

// Before Windows 8 there is no fast-fail, and the interrupt would be an
// access violation for the handlers: the process is ended through
// TerminateProcess, which says so on standard error, and the handler never
// runs.
TEST(StackProtectorDeathTest, WithoutFastFailTheProcessIsTerminatedAtOnce) {
  const std::string text(64, 'x');
  const auto overrun = testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN));
  for (const OverrunCase& c : kOverruns) {
    EXPECT_EXIT(
        {
          SetFastFailSupport(FastFailSupport::Missing);
          AddVectoredExceptionHandler(1, EndInTheHandler);
          c.overrun(text.data(), text.size());
        },
        overrun, "TerminateProcess\\(0xC0000409\\)")
        << c.name;
  }
}

// Where the system has fast-fail, the interrupt ends the process; reaching
// TerminateProcess after it would end it with kTerminatedAfterFastFail.
TEST(StackProtectorDeathTest, WithFastFailTheInterruptEndsTheProcess) {
  const std::string text(64, 'x');
  const auto overrun = testing::ExitedWithCode(static_cast<int>(STATUS_STACK_BUFFER_OVERRUN));
  for (const OverrunCase& c : kOverruns) {
    EXPECT_EXIT(
        {
          SetFastFailSupport(FastFailSupport::Present);
          c.overrun(text.data(), text.size());
        },
        overrun, "")
        << c.name;
  }
}

TEST(StackProtector, AFittingCopyPasses) {
  OverrunByHand("1234567", 8);
  OverrunWithMemcpy("1234567", 8);
}

}  // namespace
