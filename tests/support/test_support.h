// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// What the tests take from the platform itself, so that no expectation is a
// restatement of the program's code.
#pragma once

#include <windows.h>

#include <string>

// FormatMessageW's own text for a code, as the system delivers it.
std::wstring SystemText(DWORD error);

// The logon SID of this process's token in its string form, found through
// the TokenLogonSid information class rather than by scanning the groups.
std::wstring OwnLogonSidText();

// The full path of a file in the folder of the running test program, where
// the build puts every executable.
std::wstring BesideThisProgram(const wchar_t* name);

// The full path of the shipped program, which the build may make in a tree
// of its own: the tests that start it are given it in the environment, as
// LOGONSID_SHIPPED_PROGRAM.
std::wstring ShippedProgram();

// Every byte that can still be read from a pipe or file, up to the end of the
// data.
std::string ReadToEnd(HANDLE file);

// A wide text that is known to be plain ASCII, as bytes.
std::string AsciiBytes(const std::wstring& text);
