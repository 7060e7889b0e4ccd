// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "report.h"

#include <windows.h>
#include <sddl.h>

#include <memory>
#include <new>
#include <string>

#include "error_box.h"
#include "logon_sid.h"
#include "text_conv.h"

namespace {

using LogonSid = std::unique_ptr<void, decltype(&ReleaseLogonSid)>;
using SystemText = std::unique_ptr<wchar_t, decltype(&LocalFree)>;

// The token is needed only by the lookup, so it is closed right after it;
// the lookup's cause is read before the close can touch it.
bool LookUpOwnLogonSid(PSID* logonSid) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return false;
  }
  const bool found = LookUpLogonSid(token, logonSid);
  const DWORD cause = GetLastError();
  CloseHandle(token);
  SetLastError(cause);
  return found;
}

// Takes the system's text into a string of our own; the system's storage is
// released as soon as the copy is made.
bool ConvertSidToText(PSID sid, std::wstring* text) {
  LPWSTR converted = nullptr;
  if (!ConvertSidToStringSidW(sid, &converted)) {
    return false;
  }
  const SystemText owned(converted, &LocalFree);
  text->assign(owned.get());
  return true;
}

// A parent may attach no handle at all, and GetStdHandle answers a failure
// with INVALID_HANDLE_VALUE; neither is a handle of the process's to close.
bool IsAttachedHandle(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Both standard handles are fetched before the write and both are closed
// after it, whatever the write did: a parent reading a pipe sees the end of
// the data at once. A parent may pass one handle as both; closing it twice
// would close a value that no longer names it, which strict handle checking
// turns into an exception. The terminating NUL of the string is part of the
// report.
bool WriteReport(const std::string& report) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD written = 0;
  const bool wrote =
      WriteFile(output, report.c_str(), static_cast<DWORD>(report.size() + 1), &written, nullptr) != FALSE;
  if (IsAttachedHandle(output)) {
    CloseHandle(output);
  }
  if (IsAttachedHandle(input) && input != output) {
    CloseHandle(input);
  }
  return wrote;
}

// The whole task, but for running out of memory: the strings throw then.
bool ReportOrShowCause() {
  PSID found = nullptr;
  if (!LookUpOwnLogonSid(&found)) {
    ShowErrorBox(GetLastError());
    return false;
  }
  // Freed when the report is done, after the write and the closes.
  const LogonSid logonSid(found, &ReleaseLogonSid);
  std::wstring text;
  if (!ConvertSidToText(logonSid.get(), &text)) {
    ShowErrorBox(GetLastError());
    return false;
  }
  // A failed write is not the program's to report: the parent sees it in the
  // data it did not get.
  WriteReport(NarrowToAscii(text));
  return true;
}

}  // namespace

// Memory that does not come is a failure like any other. Every string is
// built before the write, so nothing has been written then, and what was
// taken has been given back on the way out. The box's own text needs memory
// too; without it the program still fails, only without a box.
bool ReportLogonSid() {
  try {
    return ReportOrShowCause();
  } catch (const std::bad_alloc&) {
  }
  try {
    ShowErrorBox(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::bad_alloc&) {
  }
  return false;
}
