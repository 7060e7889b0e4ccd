// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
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

// Where user32, or one of the calls the box and its checks make, cannot be
// had, the program exits 1 at once: no box, no wait, no crash. The copy's
// test variable takes away what each case names. A box that came all the
// same would wait on this display until the time limit.
TEST(ErrorBox, NoneAndNoWaitWhereUser32CannotBeHad) {
  const wchar_t* const cases[] = {
      L"user32.dll",
#define USER32_CALL(name, argumentBytes) L## #name,
#include "process_setup/user32_calls.h"
#undef USER32_CALL
  };
  for (const wchar_t* unavailable : cases) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"LOGONSID_TEST_UNAVAILABLE", unavailable));
    StartedChild child;
    const bool started = StartChild(BesideThisProgram(L"logonsid_without_logon_sid_user32_unavailable.exe"), L"",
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

// What this test program, started as a probe with the argument on the
// desktop ("station\\desktop"), reports; nothing when it could not.
std::string ProbeOn(const std::wstring& desktop, const wchar_t* argument) {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  StartedChild probe;
  std::string report;
  if (!StartChild(path, argument, nullptr, desktop.c_str(), &probe) ||
      FinishChild(&probe, kBoxTimeLimitMs, &report) != 0) {
    return "";
  }
  return report;
}

// Started on the desktop, the no-logon-SID copy ends at once, with the
// failure's status and nothing written.
void ExpectNoBoxOn(const std::wstring& desktop) {
  StartedChild child;
  ASSERT_TRUE(StartChild(BesideThisProgram(L"logonsid_without_logon_sid.exe"), L"", nullptr, desktop.c_str(), &child))
      << GetLastError();
  std::string output;
  EXPECT_EQ(FinishChild(&child, 10000, &output), 1u) << "0xDEAD: still waiting after 10 s";
  EXPECT_EQ(output, "");
}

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
  const std::string flags = ProbeOn(desktop, kReportStationFlags);
  ASSERT_FALSE(flags.empty()) << "the probe reported nothing";
  EXPECT_EQ(std::stoul(flags, nullptr, 16) & WSF_VISIBLE, 0u) << "flags " << flags;

  ExpectNoBoxOn(desktop);
}

// Finds the box of a child started on a desktop a person sees, checks it
// waits, and dismisses it with OK.
void ExpectBoxThenDismiss(StartedChild* child, const char* name) {
  const HWND box = WaitForBox(child->process.dwProcessId);
  EXPECT_NE(box, nullptr) << name << ": no window captioned \"Install Bootstrap\"";
  if (box != nullptr) {
    EXPECT_EQ(WaitForSingleObject(child->process.hProcess, 500), static_cast<DWORD>(WAIT_TIMEOUT)) << name;
    const std::vector<HWND> buttons = BoxButtons(box);
    if (!buttons.empty()) {
      PostMessageW(buttons[0], BM_CLICK, 0, 0);
    }
  }
  std::string output;
  EXPECT_EQ(FinishChild(child, kBoxTimeLimitMs, &output), 1u) << name << ": 0xDEAD: still waiting after OK";
  EXPECT_EQ(output, "") << name;
}

// A parent that asks for its child's windows hidden, as NSIS's nsExec does
// (STARTF_USESHOWWINDOW with SW_HIDE), gets the failure at once with no box;
// one that asks SW_SHOWNORMAL gets the box. Wine ignores wShowWindow and
// shows a box whatever it says, so a box that came here would wait until the
// time limit: this shows the program's rule, not what Windows does with the
// show state.
TEST(ErrorBox, NoneWhereTheParentAskedToHideIt) {
  ChildStart start;
  start.program = BesideThisProgram(L"logonsid_without_logon_sid.exe");
  start.showWindow = SW_HIDE;
  StartedChild hidden;
  ASSERT_TRUE(StartChildProcess(start, &hidden)) << "error " << GetLastError();
  std::string output;
  EXPECT_EQ(FinishChild(&hidden, 10000, &output), 1u) << "SW_HIDE: 0xDEAD means a box was waiting after 10 s";
  EXPECT_EQ(output, "") << "SW_HIDE";

  start.showWindow = SW_SHOWNORMAL;
  StartedChild shown;
  ASSERT_TRUE(StartChildProcess(start, &shown)) << "error " << GetLastError();
  ExpectBoxThenDismiss(&shown, "SW_SHOWNORMAL");
}

// A copy of the program in a folder of the test's own, where a
// <program>.local can be put beside it without touching the build's folder;
// the fixture removes what it made.
class LocalRedirection : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temporary[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temporary);
    ASSERT_NE(length, 0u);
    folder_ = std::wstring(temporary, length) + L"logonsid-local-test-" + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr)) << "error " << GetLastError();
    program_ = folder_ + L"\\logonsid_without_logon_sid.exe";
    ASSERT_TRUE(CopyFileW(BesideThisProgram(L"logonsid_without_logon_sid.exe").c_str(), program_.c_str(), TRUE))
        << "error " << GetLastError();
  }

  void TearDown() override {
    const std::wstring local = program_ + L".local";
    DeleteFileW(local.c_str());
    RemoveDirectoryW(local.c_str());
    DeleteFileW(program_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  std::wstring folder_;
  std::wstring program_;
};

// Windows would take what the box loads from a .local beside the program;
// Wine ignores the redirection, so this shows the check, not the attack.
TEST_F(LocalRedirection, NoBoxBesideOne) {
  const std::wstring local = program_ + L".local";
  struct Case {
    const char* name;
    bool asFile;
  };
  const Case cases[] = {{"a .local folder", false}, {"a .local file", true}};
  for (const Case& c : cases) {
    if (c.asFile) {
      const HANDLE file = CreateFileW(local.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.name << ": error " << GetLastError();
      CloseHandle(file);
    } else {
      ASSERT_TRUE(CreateDirectoryW(local.c_str(), nullptr)) << c.name << ": error " << GetLastError();
    }
    StartedChild child;
    ASSERT_TRUE(StartChild(program_, L"", nullptr, nullptr, &child)) << c.name << ": error " << GetLastError();
    std::string output;
    EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 1u) << c.name << ": 0xDEAD means a box was waiting";
    EXPECT_EQ(output, "") << c.name;
    ASSERT_TRUE(c.asFile ? DeleteFileW(local.c_str()) : RemoveDirectoryW(local.c_str())) << c.name;
  }

  // The same copy, with nothing beside it, shows its box.
  StartedChild child;
  ASSERT_TRUE(StartChild(program_, L"", nullptr, nullptr, &child)) << "error " << GetLastError();
  ExpectBoxThenDismiss(&child, "nothing beside it");
}

// Started with this argument, the test program is a probe: it writes the
// names of its thread's desktop and of the input desktop, parted by a
// backslash, which no desktop's name holds, and exits.
const wchar_t kReportDesktops[] = L"--report-desktops";

// A second desktop of the visible station, as a sandbox or a
// remote-management agent makes one, that no one switches to; the fixture
// closes it.
class SecondDesktop : public testing::Test {
 protected:
  void SetUp() override {
    name_ = L"logonsid-test-" + std::to_wstring(GetCurrentProcessId());
    desktop_ = CreateDesktopW(name_.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    ASSERT_NE(desktop_, nullptr) << "error " << GetLastError();
  }

  void TearDown() override {
    if (desktop_ != nullptr) {
      CloseDesktop(desktop_);
    }
  }

  std::wstring name_;
  HDESK desktop_ = nullptr;
};

TEST_F(SecondDesktop, NoBoxIsWaitedOnThere) {
  const std::wstring desktop = L"WinSta0\\" + name_;

  // What a child started there sees: its own desktop, and another one that
  // takes the input.
  const std::string names = ProbeOn(desktop, kReportDesktops);
  const size_t end = names.find('\\');
  ASSERT_NE(end, std::string::npos) << "the probe reported: " << names;
  EXPECT_EQ(names.substr(0, end), AsciiBytes(name_));
  EXPECT_NE(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, names.c_str(), static_cast<int>(end),
                           names.c_str() + end + 1, -1),
            CSTR_EQUAL)
      << "the input desktop is the child's own: " << names;

  ExpectNoBoxOn(desktop);

  // On the station's default desktop, the input desktop, the box comes.
  StartedChild seen;
  ASSERT_TRUE(StartChild(BesideThisProgram(L"logonsid_without_logon_sid.exe"), L"", nullptr, L"WinSta0\\Default",
                         &seen))
      << GetLastError();
  ExpectBoxThenDismiss(&seen, "the default desktop");
}

// The name of a desktop, as narrow text; desktop names here are ASCII.
std::string DesktopName(HDESK desktop) {
  wchar_t name[MAX_PATH] = L"";
  if (desktop == nullptr || !GetUserObjectInformationW(desktop, UOI_NAME, name, sizeof name, nullptr)) {
    return "(none)";
  }
  return AsciiBytes(name);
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
  if (argc == 2 && std::wcscmp(argv[1], kReportDesktops) == 0) {
    const HDESK input = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
    std::printf("%s\\%s", DesktopName(GetThreadDesktop(GetCurrentThreadId())).c_str(), DesktopName(input).c_str());
    if (input != nullptr) {
      CloseDesktop(input);
    }
    return 0;
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
