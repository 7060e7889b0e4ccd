// The failure box as a person meets it: a real window on a display, found by
// its caption, read, looked at and dismissed with OK.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "box_support.h"
#include "test_support.h"

namespace {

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
  SelectObject(memory, previous);

  BITMAPINFOHEADER header = {};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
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
  return fclose(out) == 0 && written;
}

// Whether the process has Common Controls 6 loaded: the side-by-side copy,
// which the system takes from its WinSxS folder, not the system directory's.
bool HasCommonControls6(HANDLE process) {
  HMODULE modules[512];
  DWORD needed = 0;
  if (!EnumProcessModules(process, modules, sizeof modules, &needed)) {
    return false;
  }
  for (DWORD i = 0; i < needed / sizeof modules[0] && i < 512; ++i) {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameExW(process, modules[i], path, MAX_PATH);
    std::wstring lower(path);
    for (wchar_t& c : lower) {
      c = static_cast<wchar_t>(towlower(c));
    }
    if (lower.find(L"\\winsxs\\") != std::wstring::npos && lower.find(L"common-controls") != std::wstring::npos &&
        lower.size() >= 12 && lower.compare(lower.size() - 12, 12, L"comctl32.dll") == 0) {
      return true;
    }
  }
  return false;
}

TEST(ErrorBox, ShowsTheCauseWaitsForOkThenExitsOne) {
  StartedChild child;
  ASSERT_TRUE(StartChild(BesideThisProgram(L"logonsid_without_logon_sid.exe"), L"", nullptr, nullptr, &child));

  const HWND box = WaitForBox(child.process.dwProcessId);
  EXPECT_NE(box, nullptr) << "no window captioned \"Install Bootstrap\"";
  if (box != nullptr) {
    EXPECT_EQ(BoxText(box), SystemText(ERROR_NOT_FOUND));
    const std::vector<HWND> buttons = BoxButtons(box);
    EXPECT_EQ(buttons.size(), 1u) << "MB_OK has a single button";

    // Modal: the program waits for the person, and has written nothing.
    EXPECT_EQ(WaitForSingleObject(child.process.hProcess, 500), static_cast<DWORD>(WAIT_TIMEOUT));
    DWORD available = 1;
    EXPECT_TRUE(PeekNamedPipe(child.output, nullptr, 0, nullptr, &available, nullptr));
    EXPECT_EQ(available, 0u);

    EXPECT_TRUE(HasCommonControls6(child.process.hProcess)) << "the box is not drawn with the themed controls";
    EXPECT_TRUE(SaveScreenshot(box, L"error-box.bmp"));
    if (!buttons.empty()) {
      EXPECT_EQ(GetDlgCtrlID(buttons[0]), IDOK);
      PostMessageW(buttons[0], BM_CLICK, 0, 0);
    }
  }
  std::string output;
  EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 1u) << "0xDEAD: still waiting after OK";
  EXPECT_EQ(output, "") << "bytes on standard output";
}

// Where user32, or one of the calls the box needs, cannot be had, the
// program exits 1 at once: no box, no wait, no crash. The copy meets an older
// Windows, and its test variable takes away what each case names. A box
// that came all the same would wait on this display until the time limit.
TEST(ErrorBox, NoneAndNoWaitWhereUser32CannotBeHad) {
  const wchar_t* const cases[] = {
      L"user32.dll", L"MessageBoxW", L"GetProcessWindowStation", L"GetUserObjectInformationW",
  };
  for (const wchar_t* unavailable : cases) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOGONSID_TEST_UNAVAILABLE", unavailable));
    StartedChild child;
    const bool started = StartChild(BesideThisProgram(L"logonsid_without_logon_sid_windows7.exe"), L"",
                                    nullptr, nullptr, &child);
    SetEnvironmentVariableW(L"LOGONSID_TEST_UNAVAILABLE", nullptr);
    ASSERT_TRUE(started) << GetLastError();
    std::string output;
    EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 1u)
        << AsciiBytes(unavailable) << ": 0xDEAD means a box was waiting";
    EXPECT_EQ(output, "") << AsciiBytes(unavailable);
  }
}

// Started with this argument, the test program is a probe: it writes the
// flags of the window station it was started on, in hexadecimal, and exits.
const wchar_t kReportStationFlags[] = L"--report-station-flags";

// A window station of the test's own, as a service's is: not visible.
// Windows and Wine make a station visible only when it is the interactive
// one. It holds one desktop, Default, for children to start on; the fixture
// closes whatever it made.
class UnseenStation : public testing::Test {
 protected:
  void SetUp() override {
    name_ = L"logonsid-test-" + std::to_wstring(GetCurrentProcessId());
    station_ = CreateWindowStationW(name_.c_str(), 0, WINSTA_ALL_ACCESS, nullptr);
    ASSERT_NE(station_, nullptr) << "error " << GetLastError();
    // A desktop is made on the process's own station, so the test moves
    // there for as long as it takes.
    const HWINSTA own = GetProcessWindowStation();
    ASSERT_TRUE(SetProcessWindowStation(station_)) << "error " << GetLastError();
    desktop_ = CreateDesktopW(L"Default", nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    const DWORD error = GetLastError();
    SetProcessWindowStation(own);
    ASSERT_NE(desktop_, nullptr) << "error " << error;
  }

  void TearDown() override {
    if (desktop_ != nullptr) {
      CloseDesktop(desktop_);
    }
    if (station_ != nullptr) {
      CloseWindowStation(station_);
    }
  }

  std::wstring Desktop() const { return name_ + L"\\Default"; }

  std::wstring name_;
  HWINSTA station_ = nullptr;
  HDESK desktop_ = nullptr;
};

TEST_F(UnseenStation, NoBoxIsWaitedOnThere) {
  const std::wstring desktop = Desktop();

  // What a child started there sees of its station.
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  StartedChild probe;
  ASSERT_TRUE(StartChild(path, kReportStationFlags, nullptr, desktop.c_str(), &probe)) << GetLastError();
  std::string flags;
  EXPECT_EQ(FinishChild(&probe, kBoxTimeLimitMs, &flags), 0u);
  ASSERT_FALSE(flags.empty()) << "the probe reported nothing";
  EXPECT_EQ(std::stoul(flags, nullptr, 16) & WSF_VISIBLE, 0u) << "flags " << flags;

  // The program ends at once, with the failure's status and nothing written.
  StartedChild child;
  ASSERT_TRUE(StartChild(BesideThisProgram(L"logonsid_without_logon_sid.exe"), L"", nullptr, desktop.c_str(), &child))
      << GetLastError();
  std::string output;
  EXPECT_EQ(FinishChild(&child, 10000, &output), 1u) << "0xDEAD: still waiting after 10 s";
  EXPECT_EQ(output, "");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], kReportStationFlags) == 0) {
    USEROBJECTFLAGS flags = {};
    if (!GetUserObjectInformationW(GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags, nullptr)) {
      return 1;
    }
    std::printf("%lx", flags.dwFlags);
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
