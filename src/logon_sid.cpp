// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "logon_sid.h"

#include <memory>

namespace {

// Keeps the thread's last-error value, so a release on a failure path cannot
// hide the cause from the caller.
bool FreeHeapBlock(void* block) {
  const DWORD cause = GetLastError();
  const bool freed = HeapFree(GetProcessHeap(), 0, block) != FALSE;
  SetLastError(cause);
  return freed;
}

// A process-heap block owned from the moment HeapAlloc hands it over.
using HeapBlock = std::unique_ptr<void, decltype(&FreeHeapBlock)>;

HeapBlock AllocateZeroedBlock(SIZE_T size) {
  HeapBlock block(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size), &FreeHeapBlock);
  if (!block) {
    // HeapAlloc leaves no code of its own.
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  }
  return block;
}

bool IsLogonGroup(const SID_AND_ATTRIBUTES& group) {
  return (group.Attributes & SE_GROUP_LOGON_ID) == SE_GROUP_LOGON_ID;
}

bool CopyLogonSid(PSID sid, PSID* logonSid) {
  const DWORD length = GetLengthSid(sid);
  HeapBlock copy = AllocateZeroedBlock(length);
  if (!copy || !CopySid(length, copy.get(), sid)) {
    return false;
  }
  *logonSid = copy.release();
  return true;
}

}  // namespace

bool LookUpLogonSid(HANDLE token, PSID* logonSid) {
  if (logonSid == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }

  DWORD size = 0;
  if (!GetTokenInformation(token, TokenGroups, nullptr, 0, &size) && GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
    return false;
  }
  // The group block never leaves the lookup; the SID copy does not point
  // into it, so it may go as soon as the lookup returns.
  const HeapBlock block = AllocateZeroedBlock(size);
  if (!block || !GetTokenInformation(token, TokenGroups, block.get(), size, &size)) {
    return false;
  }

  const auto* groups = static_cast<const TOKEN_GROUPS*>(block.get());
  const SID_AND_ATTRIBUTES* entries = groups->Groups;
  for (DWORD i = 0; i < groups->GroupCount; ++i) {
    if (IsLogonGroup(entries[i])) {
      return CopyLogonSid(entries[i].Sid, logonSid);
    }
  }
  // No call failed, so whatever the last-error value holds would mislead.
  SetLastError(ERROR_NOT_FOUND);
  return false;
}

bool ReleaseLogonSid(PSID logonSid) {
  return FreeHeapBlock(logonSid);
}
