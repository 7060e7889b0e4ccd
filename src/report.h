// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The program's one task: the logon SID of its own session, reported on
// standard output to the parent that started it.
#pragma once

// Writes the logon SID of the process's own token to standard output as ASCII
// closed by one NUL byte, in a single write, then closes standard output and
// standard input. True once the report has been handed to the write, whether
// or not the write succeeded.
//
// When the SID cannot be found or turned into text, or memory runs out,
// writes nothing, shows the error box (error_box.h) with the system's text
// for the cause, and returns false once it is dismissed or left out; the
// standard handles are left to the end of the process.
bool ReportLogonSid();
