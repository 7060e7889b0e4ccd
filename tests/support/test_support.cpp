// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "test_support.h"

#include <sddl.h>

#include <vector>

// Gets from Windows what the tests compare against or need: message texts, the logon SID, paths
// and the bytes of a pipe or file. Failures give an empty or shortened result, not an error.
std::wstring SystemText(DWORD error) {
  wchar_t text[1024];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                      text, 1024, nullptr);
  return std::wstring(text, length);
}

std::wstring OwnLogonSidText() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
    return L"";
  }
  DWORD size = 0;
  // Expected to fail for want of a buffer; it only sets size, which stays 0 if the token cannot be
  // asked.
  GetTokenInformation(token, TokenLogonSid, nullptr, 0, &size);
  std::vector<BYTE> block(size);
  std::wstring text;
  LPWSTR converted = nullptr;
  if (size != 0 && GetTokenInformation(token, TokenLogonSid, block.data(), size, &size)) {
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(block.data());
    if (groups->GroupCount >= 1 && ConvertSidToStringSidW(groups->Groups[0].Sid, &converted)) {
      text = converted;
      LocalFree(converted);
    }
  }
  CloseHandle(token);
  return text;
}

std::wstring BesideThisProgram(const wchar_t* name) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  const std::wstring own(path, length);
  // With no separator, npos + 1 wraps to 0, leaving name alone.
  return own.substr(0, own.find_last_of(L"\\/") + 1) + name;
}

std::wstring ShippedProgram() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"LOGONSID_SHIPPED_PROGRAM", path, MAX_PATH);
  // A value too long for path gives the size needed, not a length written.
  return length < MAX_PATH ? std::wstring(path, length) : std::wstring();
}

std::string AsciiBytes(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

std::string ReadToEnd(HANDLE file) {
  std::string data;
  char chunk[4096];
  DWORD read = 0;
  // A file ends with a read of 0 bytes, a pipe with a failed read once every write end is closed.
  while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read != 0) {
    data.append(chunk, read);
  }
  return data;
}
