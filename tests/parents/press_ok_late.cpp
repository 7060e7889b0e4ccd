// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// A person in front of an installer: waits for the program's error box,
// however deep among the installer's children it was started, reads it for
// SECONDS from the moment it appears, then presses OK.
// Exit 0 once OK is pressed on a box with the expected text, 1 when no box
// came, 2 when the box said something else.
// Usage: press_ok_late SECONDS
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <vector>

#include "box_support.h"
#include "test_support.h"

int wmain(int argc, wchar_t** argv) {
  const ULONGLONG readForMs = argc > 1 ? std::wcstoull(argv[1], nullptr, 10) * 1000 : 0;
  const HWND box = WaitForBox(0);
  if (box == nullptr) {
    std::printf("no box appeared\n");
    return 1;
  }
  const ULONGLONG started = GetTickCount64();
  if (BoxText(box) != SystemText(ERROR_NOT_FOUND)) {
    std::printf("the box does not show the text for ERROR_NOT_FOUND\n");
    return 2;
  }
  Sleep(static_cast<DWORD>(readForMs));
  const std::vector<HWND> buttons = BoxButtons(box);
  if (buttons.size() != 1) {
    std::printf("the box has %u buttons\n", static_cast<unsigned>(buttons.size()));
    return 2;
  }
  PostMessageW(buttons[0], BM_CLICK, 0, 0);
  std::printf("OK pressed %.1f s after the box appeared\n", static_cast<double>(GetTickCount64() - started) / 1000);
  return 0;
}
