// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "text_conv.h"

#include <cwchar>
#include <iterator>

std::wstring SystemErrorText(DWORD error) {
  wchar_t text[1024];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text,
                                      static_cast<DWORD>(std::size(text)), nullptr);
  // Zero also covers a message too long for the buffer; code 317 without a text gives "Windows
  // error 317 (0x0000013D)."
  if (length == 0) {
    // The buffer holds nothing defined after a failure.
    swprintf(text, std::size(text), L"Windows error %lu (0x%08lX).", error, error);
    return text;
  }
  return std::wstring(text, length);
}

std::string NarrowToAscii(const std::wstring& text) {
  std::string narrow;
  // Each unit yields at most one byte, so the loop never has to allocate again.
  narrow.reserve(text.size());
  for (const wchar_t unit : text) {
    // wchar_t is unsigned on Windows, so no negative unit slips through: 0x7F stays, 0x80 goes.
    if (unit < 0x80) {
      narrow.push_back(static_cast<char>(unit));
    }
  }
  return narrow;
}
