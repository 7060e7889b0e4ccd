// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// User32 serves only the error box, so the program does not import it: a run
// that succeeds never pays for loading it. The program's calls to user32 go,
// as all imported calls do, through the import slots the compiler names; this
// file fills those slots itself, one for each call in user32_calls.h, with
// functions that load user32 from the system directory when it is first
// needed and then pass the call on. It stays loaded for the rest of the
// process, as an import would.
//
// Nothing here allocates or throws: it may run after memory has run out.
#include <windows.h>

#include "dll_search.h"

namespace {

const wchar_t* const kLoadedByTheBox[] = {
#define BOX_DLL(name) name,
#include "box_dlls.h"
#undef BOX_DLL
};

// The calls, by their place in user32_calls.h.
enum User32Call {
#define USER32_CALL(name, argumentBytes) k##name,
#include "user32_calls.h"
#undef USER32_CALL
  kUser32CallCount,
};

const char* const kUser32Calls[kUser32CallCount] = {
#define USER32_CALL(name, argumentBytes) #name,
#include "user32_calls.h"
#undef USER32_CALL
};

// Filled all at once, or left empty.
FARPROC user32Functions[kUser32CallCount] = {};

// The box takes all of the calls or none: with only some of them it could be
// shown where no one sees it, or asked about and then not shown. A user32
// that will not load (a service whose desktop heap is exhausted) or lacks one
// of them gives none, so the failure ends without a box. Tried once; the
// cause of a failure stays for every later call.
bool HaveUser32() {
  static bool tried = false;
  static DWORD cause = ERROR_SUCCESS;
  if (!tried) {
    tried = true;
    // Like user32, they stay loaded for the rest of the process; one missing
    // from the system directory is skipped.
    for (const wchar_t* dll : kLoadedByTheBox) {
      LoadSystemLibrary(dll);
    }
    const HMODULE user32 = LoadSystemLibrary(L"user32.dll");
    if (user32 == nullptr) {
      cause = GetLastError();
    } else {
      FARPROC found[kUser32CallCount] = {};
      bool complete = true;
      for (int call = 0; call < kUser32CallCount; ++call) {
        found[call] = GetProcAddress(user32, kUser32Calls[call]);
        complete = complete && found[call] != nullptr;
      }
      if (complete) {
        for (int call = 0; call < kUser32CallCount; ++call) {
          user32Functions[call] = found[call];
        }
      } else {
        cause = ERROR_PROC_NOT_FOUND;
      }
    }
  }
  // Filled all at once, so one slot tells for all of them.
  if (user32Functions[0] == nullptr) {
    SetLastError(cause);
    return false;
  }
  return true;
}

// Passes the call on to the found function, of the same type. Fails as the
// real call fails, with the cause in the last-error value, when user32
// cannot be had: each call's failed result is its type's zero.
template <User32Call call, typename Result, typename... Arguments>
Result WINAPI Deferred(Arguments... arguments) {
  if (!HaveUser32()) {
    return Result();
  }
  using Function = Result(WINAPI*)(Arguments...);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(user32Functions[call]))(arguments...);
}

// The deferred function for a call, of the call's own type; the argument
// gives only the type.
template <User32Call call, typename Result, typename... Arguments>
constexpr auto DeferredFor(Result(WINAPI*)(Arguments...)) -> Result(WINAPI*)(Arguments...) {
  return &Deferred<call, Result, Arguments...>;
}

}  // namespace

// The import slots, under the names the compiler gives them.
#if defined(_WIN64)
#define IMPORT_SLOT(name, argumentBytes) "__imp_" #name
#else
#define IMPORT_SLOT(name, argumentBytes) "__imp__" #name "@" #argumentBytes
#endif
extern "C" {
#define USER32_CALL(name, argumentBytes)                                     \
  decltype(&name) name##Slot __asm__(IMPORT_SLOT(name, argumentBytes)) = \
      DeferredFor<k##name>(static_cast<decltype(&name)>(nullptr));
#include "user32_calls.h"
#undef USER32_CALL
}
