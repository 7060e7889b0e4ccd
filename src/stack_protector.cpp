// The stack protector's guard value and the failure handlers that the
// protected and fortified code calls, in place of GCC's libssp. Its start-up
// seeds the guard through a CryptoAPI provider, and loading one costs more
// than everything else the program does; RtlGenRandom gives randomness of the
// same kind without a provider.
#include <windows.h>
#include <ntsecapi.h>

namespace {

// What __fastfail does: ends the process at once with
// STATUS_STACK_BUFFER_OVERRUN, past every exception handler, since nothing
// in a process whose stack is corrupt can be trusted to run.
[[noreturn]] void FailFast(unsigned int code) {
  __asm__ __volatile__("int $0x29" : : "c"(code) : "memory");
  // Windows before 8 has no fast-fail; the interrupt has ended the process
  // there too, unless something caught it.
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

// Runs before every other constructor, so no protected function is under way
// when the guard changes. Should the system give no randomness, a terminator
// value still stops overruns by string functions, as libssp's fallback does.
__attribute__((constructor(101), no_stack_protector)) void SeedStackGuard() {
  void* guard = nullptr;
  if (!RtlGenRandom(&guard, sizeof guard) || guard == nullptr) {
    guard = reinterpret_cast<void*>(static_cast<ULONG_PTR>(0xFF0A0D00));
  }
  __stack_chk_guard = guard;
}

}  // namespace
