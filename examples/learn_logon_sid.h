// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: 0BSD
// Learns the logon SID of this session from logonsid.exe, as an installation
// bootstrap does: add learn_logon_sid.cpp to the bootstrap, include this, and
// call LearnLogonSid once. It prints nothing and keeps the SID nowhere: the
// caller gets it, and uses it in this run only, as it names this logon
// session and no later one.
#pragma once

#include <windows.h>

// The calls it makes (the attribute list, the named pipe's flags) are
// Windows Vista's and later's.
#if defined(_WIN32_WINNT) && _WIN32_WINNT < 0x0600
#error "learn_logon_sid.h needs Windows Vista or later: define _WIN32_WINNT as 0x0600 (or more), or leave it to the compiler"
#endif

#include <string>

// The program answers in well under a second, but its error box waits for a
// person to read it and press OK: the limit is sized for the person, at
// 5 minutes. Where no one can see a box, the program shows none and does not
// wait at all.
constexpr DWORD kLogonSidTimeLimitMs = 300000;

// A report is under 200 bytes (a SID's text and its NUL). Whatever writes
// more is not the program, and is not let fill the bootstrap's memory.
constexpr DWORD kLogonSidReadBound = 4096;

// The exit code that the program, and whatever it started, gets when it is
// ended: neither 0 nor 1, so that nothing reads the end as the program's own
// answer.
constexpr UINT kLogonSidEndedExitCode = 258;

// The flags LearnLogonSid takes, 0 or more of them joined with |; any other
// bit is refused. kLogonSidStartHidden starts the program with its windows
// hidden (STARTF_USESHOWWINDOW, SW_HIDE): where it finds no logon SID it then
// shows no box and exits 1 at once. For a silent install, where no one
// watches and the box would wait until the time limit; without it, the
// program shows its box and waits for OK.
constexpr DWORD kLogonSidStartHidden = 0x1;

// What the program's run came to. Other than kLogonSidLearnt, nothing is
// passed on.
enum LogonSidStatus {
  // The program exited 0 and its output, ended within the limit and the
  // bound, is S-1-5-5-X-Y and one NUL: *sid holds the SID's text.
  kLogonSidLearnt = 0,
  // The program exited 1: no logon SID, the person told why in its box
  // wherever a box could be seen (none with kLogonSidStartHidden).
  kLogonSidTold = 1,
  // The program was still running at the time limit (its box unanswered): it
  // has been ended, with what it started.
  kLogonSidTimedOut = 2,
  // No usable report: an argument is null or a flag unknown, the path is not
  // a full path, the program could not be started, its output was longer
  // than kLogonSidReadBound (it has been ended), its output had not ended by
  // the time limit (what held it has been ended), or it exited 0 without a
  // report that is a logon SID.
  kLogonSidNoReport = 3,
  // The program did not finish (a crash, 0xC0000409 after a stack overrun, 3
  // after an abort, or ended from outside): nobody has been told anything.
  kLogonSidUnfinished = 4,
  // The wait for the program, the read of its output, the reading of its exit
  // status or its end failed: what it did is not known.
  kLogonSidUnwatched = 5,
};

// Starts the program at programPath (a full path: X:\... or \\server\...),
// as `flags` say (kLogonSidStartHidden, or 0), reads its report and waits for
// its end, all within timeLimitMs (give it kLogonSidTimeLimitMs), and says
// what came of it. *sid is the SID's text ("S-1-5-5-X-Y") with
// kLogonSidLearnt, and empty with any other status; with kLogonSidNoReport
// and kLogonSidUnwatched the thread's last error says why
// (ERROR_INVALID_PARAMETER for a null argument or an unknown flag,
// ERROR_BAD_PATHNAME for a path that is not a full one, ERROR_MORE_DATA past
// the bound, ERROR_TIMEOUT for output that had not ended, ERROR_INVALID_DATA
// for a report that is not a logon SID). The program runs suspended until it
// is in a job that ends everything in it when the call returns; where Windows
// 7 refuses the job (the bootstrap is in one already), the program runs
// outside it and, at the limit, it alone is ended.
LogonSidStatus LearnLogonSid(const wchar_t* programPath, DWORD timeLimitMs, DWORD flags, std::string* sid);
