// The failure box as a person meets it: a real window on a display, found by
// its caption, read, looked at and dismissed with OK.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Starts the program with its standard output on a pipe, polls the top-level windows until its box
// appears, and checks the text and the single button. It then confirms that the process is still
// waiting with an empty pipe, saves a picture, posts a click and checks the exit status. The order
// matters: the picture and the pipe check need the box still open, and the final read needs the
// process to have ended.
constexpr DWORD kTimeLimitMs = 30000;
// The static control that holds a message box's text.
constexpr int kMessageTextId = 0xFFFF;

struct FoundBox {
  DWORD processId;
  HWND box;
};

// EnumWindows callback: returning FALSE stops the enumeration at the first match, with the window
// left in the FoundBox.
BOOL CALLBACK MatchBox(HWND window, LPARAM context) {
  auto* found = reinterpret_cast<FoundBox*>(context);
  wchar_t caption[64] = L"";
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  // Both tests are needed: the process may own other top-level windows, and another process may
  // show the same caption.
  if (owner == found->processId && GetWindowTextW(window, caption, 64) && std::wstring(caption) == L"Install Bootstrap") {
    found->box = window;
    return FALSE;
  }
  return TRUE;
}

HWND WaitForBox(DWORD processId) {
  FoundBox found = {processId, nullptr};
  // Counts only the sleeps, so the limit is 300 tries of 100 ms plus the time the enumerations
  // take. Null means that no box came.
  for (DWORD waited = 0; waited < kTimeLimitMs && found.box == nullptr; waited += 100) {
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&found));
    if (found.box == nullptr) {
      Sleep(100);
    }
  }
  return found.box;
}

BOOL CALLBACK CollectButton(HWND window, LPARAM context) {
  wchar_t className[32] = L"";
  GetClassNameW(window, className, 32);
  // Window class names are case-insensitive, hence lstrcmpiW.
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

// The box as it stands on the screen, as a 24-bit BMP file.
bool SaveScreenshot(HWND window, const wchar_t* path) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) {
    return false;
  }
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context, so it is taken out
  // first.
  SelectObject(memory, previous);

  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // BMP rows are padded to a multiple of four bytes: a width of 101 gives 303 bytes of pixels, and
  // (303 + 3) & ~3 makes 304.
  const DWORD rowBytes = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  std::vector<BYTE> pixels(rowBytes * static_cast<DWORD>(height));
  const bool copied = GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(),
                                reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  if (!copied) {
    return false;
  }
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* out = _wfopen(path, L"wb");
  if (out == nullptr) {
    return false;
  }
  const bool written = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&header, sizeof header, 1, out) == 1 &&
                       fwrite(pixels.data(), pixels.size(), 1, out) == 1;
  // Closes the file even when a write failed, and counts a failed close as failure, since buffered
  // bytes may reach the disk only then.
  return fclose(out) == 0 && written;
}

TEST(ErrorBox, ShowsTheCauseWaitsForOkThenExitsOne) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  ASSERT_TRUE(CreatePipe(&reader, &writer, &inherit, 0));
  // The child inherits only the write end of this pipe.
  SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);

  std::wstring commandLine = L"\"" + BesideThisProgram(L"logonsid_without_logon_sid.exe") + L"\"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writer;
  PROCESS_INFORMATION process = {};
  ASSERT_TRUE(CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                             &process));
  // The child must hold the last write handle. With this copy open, the read at the end would wait
  // for ever instead of failing once the program has gone.
  CloseHandle(writer);

  const HWND box = WaitForBox(process.dwProcessId);
  ASSERT_NE(box, nullptr) << "no window captioned \"Install Bootstrap\"";
  EXPECT_EQ(WindowText(GetDlgItem(box, kMessageTextId)), SystemText(ERROR_NOT_FOUND));
  std::vector<HWND> buttons;
  EnumChildWindows(box, CollectButton, reinterpret_cast<LPARAM>(&buttons));
  ASSERT_EQ(buttons.size(), 1u) << "MB_OK has a single button";
  EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);

  // Modal: the program waits for the person, and has written nothing.
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 500), static_cast<DWORD>(WAIT_TIMEOUT));
  // Starts at 1 so that a peek that fails cannot pass for an empty pipe.
  DWORD available = 1;
  EXPECT_TRUE(PeekNamedPipe(reader, nullptr, 0, nullptr, &available, nullptr));
  EXPECT_EQ(available, 0u);

  EXPECT_TRUE(SaveScreenshot(box, L"error-box.bmp"));

  // Posted, not sent, so the test does not block while the other process handles the click.
  PostMessageW(buttons[0], BM_CLICK, 0, 0);
  ASSERT_EQ(WaitForSingleObject(process.hProcess, kTimeLimitMs), static_cast<DWORD>(WAIT_OBJECT_0))
      << "still waiting after OK";
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  EXPECT_EQ(exitCode, 1u);
  char byte = 0;
  DWORD read = 0;
  EXPECT_FALSE(ReadFile(reader, &byte, 1, &read, nullptr) && read != 0) << "a byte on standard output";

  CloseHandle(reader);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace
