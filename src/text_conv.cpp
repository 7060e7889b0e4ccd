#include "text_conv.h"

#include <cwchar>

std::wstring SystemErrorText(DWORD error) {
  wchar_t text[1024];
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0, text, 1024, nullptr);
  if (length == 0) {
    // The buffer holds nothing defined after a failure.
    swprintf(text, 1024, L"Windows error %lu (0x%08lX).", error, error);
    return text;
  }
  return std::wstring(text, length);
}

std::string NarrowToAscii(const std::wstring& text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (const wchar_t unit : text) {
    if (unit < 0x80) {
      narrow.push_back(static_cast<char>(unit));
    }
  }
  return narrow;
}
