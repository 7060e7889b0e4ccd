// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The box's rules (error_box.h), each row through the doubles: the box is
// shown for ERROR_NOT_FOUND, the failure with no logon SID.
#include "error_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_control.h"
#include "test_support.h"

namespace {

bool StartsWith(const std::string& text, const std::string& start) {
  return text.compare(0, start.size(), start) == 0;
}

// The calls that go to user32, which the box loads.
const char* const kUser32Calls[] = {
#define USER32_CALL(name, argumentBytes) #name,
#include "process_setup/user32_calls.h"
#undef USER32_CALL
};

int IndexOfFirstUser32Call() {
  int first = -1;
  for (const char* call : kUser32Calls) {
    const int index = IndexOfFirstEvent(call);
    if (index != -1 && (first == -1 || index < first)) {
      first = index;
    }
  }
  return first;
}

// A folder of the test's own under the system's temporary folder, for a
// program path to point into; each row takes away what it put in it, and the
// folder goes at the end.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    wchar_t temporary[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temporary);
    path_ = std::wstring(temporary, length) + L"logonsid-error-box-test-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  ~TemporaryFolder() { RemoveDirectoryW(path_.c_str()); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::wstring& Path() const { return path_; }

 private:
  std::wstring path_;
};

// Makes what a row puts beside the program, and removes it again.
bool MakeFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  CloseHandle(file);
  return true;
}

void RemoveFileOrFolder(const std::wstring& path) {
  if (!DeleteFileW(path.c_str())) {
    RemoveDirectoryW(path.c_str());
  }
}

class ErrorBoxTest : public testing::Test {
 protected:
  void SetUp() override { ResetPlatform(); }

  // The box opens nothing it does not close, and never closes the thread's
  // own desktop.
  void ExpectNothingHeld(const char* name) {
    EXPECT_EQ(CountOpenDesktops(), 0) << name;
    EXPECT_EQ(IndexOfEvent("CloseDesktop(thread)"), -1) << name << ": the thread's desktop is not the program's to close";
  }

  // Shows the box for the failure with no logon SID, and checks that it was
  // shown, with that text, exactly where the row says.
  void ExpectShown(bool shown, const char* name) {
    EXPECT_EQ(ShowErrorBox(ERROR_NOT_FOUND), shown) << name;
    EXPECT_EQ(ShownBoxes().size(), shown ? 1u : 0u) << name;
    if (shown && !ShownBoxes().empty()) {
      EXPECT_EQ(ShownBoxes()[0].text, SystemText(ERROR_NOT_FOUND)) << name;
      EXPECT_EQ(ShownBoxes()[0].caption, L"Install Bootstrap") << name;
      EXPECT_EQ(ShownBoxes()[0].style, static_cast<UINT>(MB_OK)) << name;
      EXPECT_EQ(ShownBoxes()[0].owner, nullptr) << name;
    }
    ExpectNothingHeld(name);
  }
};

// Where no one can see a box, there is none, and false at once. Where that
// cannot be told, the box is shown.
TEST_F(ErrorBoxTest, ShowsTheBoxOnlyWhereSomeoneCanSeeIt) {
  struct Case {
    const char* name;
    void (*arrange)();
    bool shown;
  };
  const Case cases[] = {
      {"session 0", [] { SetSession(0); }, false},
      {"session 0, even on a visible station", [] { SetSession(0); SetWindowStationFlags(WSF_VISIBLE); }, false},
      {"a station that is not visible", [] { SetSession(1); SetWindowStationFlags(0); }, false},
      {"a visible station in a user's session", [] { SetSession(1); SetWindowStationFlags(WSF_VISIBLE); }, true},
      {"neither can be told",
       [] {
         FailPlatformCall(PlatformCall::ProcessIdToSessionId, 1, ERROR_ACCESS_DENIED);
         FailPlatformCall(PlatformCall::GetUserObjectInformationW, 1, ERROR_INVALID_HANDLE);
       },
       true},
      {"the session cannot be told, the station is not visible",
       [] {
         FailPlatformCall(PlatformCall::ProcessIdToSessionId, 1, ERROR_ACCESS_DENIED);
         SetWindowStationFlags(0);
       },
       false},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    c.arrange();
    ExpectShown(c.shown, c.name);
  }
}

// A <program>.local beside the program, file or folder, or a look-up that
// truly fails, leaves the box out; it is asked about before anything goes to
// user32. The program's path is made to point into a folder of the test's
// own, or into one that is not there.
//
// Windows: "Dynamic-link library redirection" (learn.microsoft.com, under
// win32/dlls) documents that a program with a manifest, as this one has,
// ignores <program>.local unless DevOverrideEnable is set; the folder form
// <program>.local\<assembly folder>\ is described in public, not documented.
// Either way the check stays. Paths: "Maximum Path Length Limitation" (under
// win32/fileio) gives 32,767 units as the longest path, with its NUL.
TEST_F(ErrorBoxTest, ShowsNoBoxBesideALocalRedirection) {
  const TemporaryFolder folder;
  const std::wstring program = folder.Path() + L"\\program.exe";
  const std::wstring local = program + L".local";
  // A program's path of this many units, in a folder that is not there.
  const auto pathOfLength = [](size_t length) {
    const std::wstring folder = L"C:\\not-there\\";
    return folder + std::wstring(length - folder.size() - 4, L'x') + L".exe";
  };
  struct Case {
    const char* name;
    std::wstring path;
    std::wstring besideIt;
    bool asFile;  // what is beside it is made as a file, not a folder
    PlatformCall failing;
    DWORD error;
    bool lookedUp;
    bool shown;
  };
  const PlatformCall none = PlatformCall::OpenProcessToken;  // never called by the box
  const Case cases[] = {
      {"nothing beside", program, L"", false, none, 0, true, true},
      {"a .local folder", program, local, false, none, 0, true, false},
      {"a .local file", program, local, true, none, 0, true, false},
      {"a folder named for the program without .exe", program, folder.Path() + L"\\program.local", false, none, 0,
       true, true},
      {"a program in a folder that is not there", L"C:\\not-there\\program.exe", L"", false, none, 0, true, true},
      {"the look-up says the file is not found", program, L"", false, PlatformCall::GetFileAttributesW,
       ERROR_FILE_NOT_FOUND, true, true},
      {"the look-up says the path is not found", program, L"", false, PlatformCall::GetFileAttributesW,
       ERROR_PATH_NOT_FOUND, true, true},
      {"the look-up is denied", program, L"", false, PlatformCall::GetFileAttributesW, ERROR_ACCESS_DENIED, true,
       false},
      {"the look-up fails otherwise", program, L"", false, PlatformCall::GetFileAttributesW, ERROR_NOT_READY, true,
       false},
      {"the program's path cannot be had", program, L"", false, PlatformCall::GetModuleFileNameW,
       ERROR_NOT_ENOUGH_MEMORY, false, false},
      {"a path of 253 units", pathOfLength(253), L"", false, none, 0, true, true},
      {"a path of 254 units, too long for MAX_PATH with .local", pathOfLength(254), L"", false, none, 0, true, true},
      {"a path of 300 units", pathOfLength(300), L"", false, none, 0, true, true},
      {"the longest path Windows allows", pathOfLength(32766), L"", false, PlatformCall::GetFileAttributesW,
       ERROR_PATH_NOT_FOUND, true, true},
      {"a path longer than any Windows allows, cut short", pathOfLength(32767 + 7), L"", false, none, 0, false,
       false},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    SetSession(1);
    SetWindowStationFlags(WSF_VISIBLE);
    SetProgramPath(c.path);
    if (c.failing != none) {
      FailPlatformCall(c.failing, 1, c.error);
    }
    if (!c.besideIt.empty()) {
      ASSERT_TRUE(c.asFile ? MakeFile(c.besideIt) : CreateDirectoryW(c.besideIt.c_str(), nullptr) != FALSE)
          << c.name << ": error " << GetLastError();
    }
    ExpectShown(c.shown, c.name);
    if (!c.besideIt.empty()) {
      RemoveFileOrFolder(c.besideIt);
    }
    const int lookUp = IndexOfEvent("GetFileAttributesW(" + AsciiBytes(c.path) + ".local)");
    EXPECT_EQ(lookUp != -1, c.lookedUp) << c.name;
    EXPECT_EQ(IndexOfFirstEvent("GetFileAttributesW") == -1, !c.lookedUp) << c.name << ": looked up something else";
    const int user32 = IndexOfFirstUser32Call();
    if (c.shown) {
      EXPECT_LT(lookUp, user32) << c.name << ": user32 was asked first";
    } else {
      EXPECT_EQ(user32, -1) << c.name << ": user32 was asked all the same";
    }
  }
}

// A parent that asked for the program's windows hidden (error_box.h, rule 3)
// gets no box, and the box's check asks GetStartupInfoW before anything goes
// to user32; every other show state, and none, keeps the box. Windows: the
// ShowWindow page (learn.microsoft.com, under win32/api/winuser) documents
// that a process's first ShowWindow takes the parent's show state; what a
// message box does with it is not documented.
TEST_F(ErrorBoxTest, ShowsNoBoxWhereTheParentAskedToHideIt) {
  struct Case {
    const char* name;
    DWORD flags;
    WORD showWindow;
    bool shown;
  };
  const DWORD useShowWindow = STARTF_USESHOWWINDOW;
  const DWORD asNsExec = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  const Case cases[] = {
      {"SW_HIDE", useShowWindow, SW_HIDE, false},
      {"SW_HIDE with nsExec's flags (257)", asNsExec, SW_HIDE, false},
      {"SW_HIDE among other flags", useShowWindow | STARTF_FORCEOFFFEEDBACK | STARTF_USEPOSITION, SW_HIDE, false},
      {"SW_HIDE without STARTF_USESHOWWINDOW", 0, SW_HIDE, true},
      {"SW_HIDE with standard handles alone", STARTF_USESTDHANDLES, SW_HIDE, true},
      {"SW_SHOWNORMAL", useShowWindow, SW_SHOWNORMAL, true},
      {"SW_SHOWMINIMIZED", useShowWindow, SW_SHOWMINIMIZED, true},
      {"SW_SHOWMAXIMIZED", useShowWindow, SW_SHOWMAXIMIZED, true},
      {"SW_SHOWNOACTIVATE", useShowWindow, SW_SHOWNOACTIVATE, true},
      {"SW_SHOW", useShowWindow, SW_SHOW, true},
      {"SW_MINIMIZE", useShowWindow, SW_MINIMIZE, true},
      {"SW_SHOWMINNOACTIVE", asNsExec, SW_SHOWMINNOACTIVE, true},
      {"SW_SHOWNA", useShowWindow, SW_SHOWNA, true},
      {"SW_RESTORE", useShowWindow, SW_RESTORE, true},
      {"SW_SHOWDEFAULT", useShowWindow, SW_SHOWDEFAULT, true},
      {"SW_FORCEMINIMIZE", useShowWindow, SW_FORCEMINIMIZE, true},
      {"a state no ShowWindow knows, 0x100", useShowWindow, 0x100, true},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    SetSession(1);
    SetWindowStationFlags(WSF_VISIBLE);
    SetStartupInfo(c.flags, c.showWindow);
    ExpectShown(c.shown, c.name);
    const int asked = IndexOfEvent("GetStartupInfoW");
    EXPECT_NE(asked, -1) << c.name;
    const int user32 = IndexOfFirstUser32Call();
    if (c.shown) {
      EXPECT_LT(asked, user32) << c.name << ": user32 was asked first";
    } else {
      EXPECT_EQ(user32, -1) << c.name << ": user32 was asked all the same";
    }
  }
}

// The desktops (error_box.h, rule 5). The input desktop is opened for
// reading alone, and closed on every path. Each row says what Windows does
// there and where Microsoft documents it; "Desktops" is the page under
// learn.microsoft.com/windows/win32/winstation.
TEST_F(ErrorBoxTest, KeepsTheBoxForWhoeverMayComeBackToIt) {
  struct Case {
    const char* name;
    const wchar_t* thread;
    const wchar_t* input;
    void (*arrange)();
    bool opened;
    bool shown;
    const char* windows;
  };
  const auto locked = [] { SetWorkstationLocked(true); };
  const Case cases[] = {
      {"on Default, the input desktop", L"Default", L"Default", [] {}, false, true,
       "the person who logged on works on Default, the input desktop (Desktops)"},
      {"names that differ only in case", L"logonsid-test", L"LOGONSID-Test", [] {}, true, true,
       "the same desktop, as the program compares names; Microsoft documents no case rule for them"},
      {"on Default, named in another case", L"default", L"Winlogon", [] {}, false, true,
       "Default, as the program compares names"},
      {"on Default, another desktop taking the input", L"Default", L"Winlogon", locked, false, true,
       "the person comes back to Default from the Winlogon desktop (Ctrl+Alt+Del, a lock, a UAC prompt) and from "
       "a secure screen saver's ScreenSaver desktop; the Winlogon desktop admits only a few accounts, so the "
       "input desktop is not asked (Desktops)"},
      {"a desktop of the parent's own", L"logonsid-test", L"Default", [] {}, true, false,
       "only the input desktop is visible and takes input (Desktops; SwitchDesktop)"},
      {"a desktop of the parent's own that takes the input", L"logonsid-test", L"logonsid-test", [] {}, true, true,
       "SwitchDesktop makes a desktop visible and the input desktop (SwitchDesktop)"},
      {"a desktop whose name holds Default's", L"Default2", L"Default", [] {}, true, false,
       "another desktop (Desktops)"},
      {"a desktop of the parent's own, the workstation locked", L"logonsid-test", L"Winlogon", locked, true, false,
       "no one switches back to it (Desktops)"},
      {"the Winlogon desktop itself, the workstation locked", L"Winlogon", L"Winlogon", locked, true, true,
       "the Winlogon desktop is the input desktop while the workstation is locked, and LocalSystem may run on it "
       "(Desktops)"},
      {"a desktop of the parent's own, the input desktop cannot be opened", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::OpenInputDesktop, 1, ERROR_ACCESS_DENIED); }, false, false,
       "a restricted token, or a process outside the interactive session, may be refused the input desktop "
       "(OpenInputDesktop; Desktop Security and Access Rights)"},
      {"a desktop of the parent's own, the input desktop's name cannot be had", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::GetUserObjectInformationW, 3, ERROR_ACCESS_DENIED); }, true, false,
       "as where it cannot be opened"},
      {"the thread's desktop cannot be had", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::GetThreadDesktop, 1, ERROR_INVALID_HANDLE); }, false, true,
       "nothing tells where the box would be: it is kept"},
      {"the thread's desktop's name cannot be had", L"logonsid-test", L"Default",
       [] { FailPlatformCall(PlatformCall::GetUserObjectInformationW, 2, ERROR_ACCESS_DENIED); }, false, true,
       "nothing tells where the box would be: it is kept"},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    SetSession(1);
    SetWindowStationFlags(WSF_VISIBLE);
    SetDesktopNames(c.thread, c.input);
    c.arrange();
    const std::string name = std::string(c.name) + " (Windows: " + c.windows + ")";
    ExpectShown(c.shown, name.c_str());
    const int opened = IndexOfFirstEvent("OpenInputDesktop");
    EXPECT_EQ(opened != -1 && IndexOfEvent("CloseDesktop(input)") > opened, c.opened) << name;
    if (opened != -1) {
      EXPECT_EQ(PlatformEvents()[opened], "OpenInputDesktop(0, 0, " + std::to_string(DESKTOP_READOBJECTS) + ")")
          << name << ": the input desktop is only read";
    }
  }
}

// The checks in their order, each only where the one before it left the box
// in: the redirection, the session, the parent's show state, the station,
// then the desktop.
TEST_F(ErrorBoxTest, AsksAboutTheBoxInOrder) {
  struct Case {
    const char* name;
    void (*arrange)();
    std::vector<std::string> asked;
  };
  const std::vector<std::string> all = {"GetFileAttributesW", "ProcessIdToSessionId", "GetStartupInfoW",
                                        "GetProcessWindowStation", "GetThreadDesktop", "OpenInputDesktop"};
  const Case cases[] = {
      {"every check passes, on another desktop",
       [] { SetSession(1); SetWindowStationFlags(WSF_VISIBLE); SetDesktopNames(L"logonsid-test", L"logonsid-test"); },
       all},
      {"every check passes, on Default, whose input desktop is not asked",
       [] { SetSession(1); SetWindowStationFlags(WSF_VISIBLE); SetDesktopNames(L"Default", L"Winlogon"); },
       {"GetFileAttributesW", "ProcessIdToSessionId", "GetStartupInfoW", "GetProcessWindowStation",
        "GetThreadDesktop"}},
      {"a redirection", [] { FailPlatformCall(PlatformCall::GetFileAttributesW, 1, ERROR_ACCESS_DENIED); },
       {"GetFileAttributesW"}},
      {"session 0", [] { SetSession(0); }, {"GetFileAttributesW", "ProcessIdToSessionId"}},
      {"a parent that asked SW_HIDE", [] { SetSession(1); SetStartupInfo(STARTF_USESHOWWINDOW, SW_HIDE); },
       {"GetFileAttributesW", "ProcessIdToSessionId", "GetStartupInfoW"}},
      {"a station that is not visible", [] { SetSession(1); SetWindowStationFlags(0); },
       {"GetFileAttributesW", "ProcessIdToSessionId", "GetStartupInfoW", "GetProcessWindowStation"}},
  };
  for (const Case& c : cases) {
    ResetPlatform();
    c.arrange();
    ShowErrorBox(ERROR_NOT_FOUND);
    std::vector<std::string> asked;
    for (const std::string& event : PlatformEvents()) {
      for (const std::string& check : all) {
        if (StartsWith(event, check)) {
          asked.push_back(check);
        }
      }
    }
    EXPECT_EQ(asked, c.asked) << c.name;
    ExpectNothingHeld(c.name);
  }
}

}  // namespace
