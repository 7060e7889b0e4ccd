// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "box_support.h"

namespace {

// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

struct FoundBox {
  DWORD processId;
  HWND box;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<FoundBox*>(context);
  wchar_t caption[64] = L"";
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // A dialog is shown only once it has been laid out: before that it may
  // still hold the buttons of every style.
  if ((found->processId == 0 || owner == found->processId) && IsWindowVisible(window) && GetWindowTextW(window, caption, 64) &&
      std::wstring(caption) == L"Install Bootstrap") {
    found->box = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK CollectButton(HWND window, LPARAM context) {
  wchar_t className[32] = L"";
  GetClassNameW(window, className, 32);
  if (lstrcmpiW(className, L"Button") == 0) {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
  }
  return TRUE;
}

std::wstring WindowText(HWND window) {
  wchar_t text[2048] = L"";
  const int length = GetWindowTextW(window, text, 2048);
  return std::wstring(text, length);
}

}  // namespace

HWND WaitForBox(DWORD processId) {
  FoundBox found = {processId, nullptr};
  for (DWORD waited = 0; waited < kBoxTimeLimitMs && found.box == nullptr; waited += 100) {
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&found));
    if (found.box == nullptr) {
      Sleep(100);
    }
  }
  return found.box;
}

std::wstring BoxText(HWND box) {
  return WindowText(GetDlgItem(box, kMessageTextId));
}

std::vector<HWND> BoxButtons(HWND box) {
  std::vector<HWND> buttons;
  EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&buttons));
  return buttons;
}
