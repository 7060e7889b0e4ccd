// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The logon SID among the groups of an access token.
#pragma once

#include <windows.h>

// Finds the first group of token (opened with TOKEN_QUERY) whose attributes
// carry both bits of SE_GROUP_LOGON_ID and puts a copy of its SID, in a block
// of its own on the process heap, into *logonSid. The caller owns the copy and
// frees it with ReleaseLogonSid.
//
// On false the caller owns nothing, *logonSid is left untouched, and the cause
// is in the thread's last-error value: the failing call's own code,
// ERROR_NOT_ENOUGH_MEMORY when the heap gave no block, ERROR_NOT_FOUND when no
// group carries the flag, ERROR_INVALID_PARAMETER when logonSid is null.
bool LookUpLogonSid(HANDLE token, PSID* logonSid);

// Frees a copy made by LookUpLogonSid. Keeps the thread's last-error value, so
// it can run on a failure path before the cause has been read.
bool ReleaseLogonSid(PSID logonSid);
