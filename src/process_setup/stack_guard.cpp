// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The stack protector's guard value and the failure handlers that the
// protected and fortified code calls, in place of GCC's libssp, whose start-up
// seeds the guard through a CryptoAPI provider: loading one costs more than
// everything else the program does.
//
// The guard is seeded from the sources that MSVC's own stack cookie mixes,
// all of them KERNEL32 calls. RtlGenRandom is not used: ADVAPI32 forwards it
// to CRYPTBASE, which is no KnownDLL, so the loader would look for CRYPTBASE
// by name, in the program's own folder first, before any of the program's code
// could restrict the search.
#include <windows.h>

namespace {

// What __fastfail does: ends the process at once with
// STATUS_STACK_BUFFER_OVERRUN, past every exception handler, since nothing
// in a process whose stack is corrupt can be trusted to run. Windows before 8
// has no fast-fail: there the interrupt would be an access violation, handed
// to the exception handlers on the corrupt stack, so the process is ended
// directly instead.
[[noreturn]] void FailFast(unsigned int code) {
  if (IsProcessorFeaturePresent(PF_FASTFAIL_AVAILABLE)) {
    __asm__ __volatile__("int $0x29" : : "c"(code) : "memory");
  }
  TerminateProcess(GetCurrentProcess(), STATUS_STACK_BUFFER_OVERRUN);
  __builtin_unreachable();
}

}  // namespace

extern "C" {

// Compared by every protected function on its way out.
void* __stack_chk_guard = nullptr;

[[noreturn]] void __stack_chk_fail() {
  FailFast(FAST_FAIL_STACK_COOKIE_CHECK_FAILURE);
}

// A fortified copy that would overrun its destination.
[[noreturn]] void __chk_fail() {
  FailFast(FAST_FAIL_RANGE_CHECK_FAILURE);
}

}  // extern "C"

namespace {

// Folds one source into the seed so that every bit of it reaches every bit
// of the result (the finaliser of SplitMix64).
__attribute__((no_stack_protector)) ULONGLONG Mix(ULONGLONG seed, ULONGLONG source) {
  ULONGLONG value = seed ^ source;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// Runs before every other constructor, so no protected function is under way
// when the guard changes. The sources: the system time, the process and
// thread ids, the tick count, the performance counter, and the addresses of
// the image and the stack, which ASLR moves.
__attribute__((constructor(101), no_stack_protector)) void SeedStackGuard() {
  FILETIME time;
  GetSystemTimeAsFileTime(&time);
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  ULONGLONG seed = 0;
  seed = Mix(seed, (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  seed = Mix(seed, GetCurrentProcessId());
  seed = Mix(seed, GetCurrentThreadId());
  seed = Mix(seed, GetTickCount());
  seed = Mix(seed, static_cast<ULONGLONG>(counter.QuadPart));
  seed = Mix(seed, reinterpret_cast<ULONG_PTR>(&SeedStackGuard));
  seed = Mix(seed, reinterpret_cast<ULONG_PTR>(&time));
  auto guard = static_cast<ULONG_PTR>(seed);
  // A guard of zero would match a cleared stack; a terminator value still
  // stops overruns by string functions, as libssp's fallback does.
  if (guard == 0) {
    guard = 0xFF0A0D00;
  }
  __stack_chk_guard = reinterpret_cast<void*>(guard);
}

}  // namespace
