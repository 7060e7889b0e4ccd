// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: 0BSD
// An installation bootstrap's use of learn_logon_sid.h: learn the logon SID
// of this session from logonsid.exe, once, and say what happened.
//
// Usage: bootstrap_parent [/silent] FULL-PATH-OF-LOGONSID.EXE
// Prints "logon SID: S-1-5-5-X-Y" and exits 0, or says on standard error what
// went wrong, prints nothing on standard output and exits with the
// LogonSidStatus that LearnLogonSid gave (learn_logon_sid.h says each).
// /silent is a silent install's: no one watches, so the program starts
// hidden, and where it finds no logon SID it shows no box and exits at once.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "learn_logon_sid.h"

// The tests build the example again with a limit of seconds, for a program
// that never ends.
#ifndef LOGONSID_TIME_LIMIT_MS
#define LOGONSID_TIME_LIMIT_MS kLogonSidTimeLimitMs
#endif

int wmain(int argc, wchar_t** argv) {
  const bool silent = argc == 3 && _wcsicmp(argv[1], L"/silent") == 0;
  if (argc != (silent ? 3 : 2)) {
    std::fprintf(stderr, "usage: bootstrap_parent [/silent] FULL-PATH-OF-LOGONSID.EXE (X:\\... or \\\\server\\...)\n");
    return kLogonSidNoReport;
  }
  std::string sid;
  const LogonSidStatus status =
      LearnLogonSid(argv[argc - 1], LOGONSID_TIME_LIMIT_MS, silent ? kLogonSidStartHidden : 0, &sid);
  const DWORD error = GetLastError();
  switch (status) {
    case kLogonSidLearnt:
      std::printf("logon SID: %s\n", sid.c_str());
      break;
    case kLogonSidTold:
      std::fprintf(stderr, silent ? "the program found no logon SID\n"
                                  : "the program found no logon SID; where a box could be seen, it has told the person why\n");
      break;
    case kLogonSidTimedOut:
      std::fprintf(stderr, "no answer within the time limit: the program was waiting on its error box, and is ended\n");
      break;
    case kLogonSidNoReport:
      std::fprintf(stderr, "no usable report from the program (error %lu): %s\n", error,
                   error == ERROR_BAD_PATHNAME ? "give its full path, X:\\... or \\\\server\\..."
                   : error == ERROR_MORE_DATA  ? "its output was past the read bound, so not its report; it is ended"
                   : error == ERROR_TIMEOUT    ? "its output had not ended at the time limit; what held it is ended"
                   : error == ERROR_INVALID_DATA ? "the report is not a logon SID (S-1-5-5-X-Y) closed by one NUL"
                                                 : "it could not be started");
      break;
    case kLogonSidUnfinished:
      std::fprintf(stderr, "the program did not finish; nobody has been told\n");
      break;
    case kLogonSidUnwatched:
      std::fprintf(stderr, "the program could not be watched (error %lu): what it did is not known\n", error);
      break;
  }
  return status;
}
