// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The program run from a folder that anyone may have written to: a stand-in
// for each system DLL that Windows does not protect as a KnownDLL waits both
// beside the program and in its current directory, and the system is told to
// prefer such copies. Neither the report nor the real error box may load one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "box_support.h"
#include "test_support.h"

namespace {

// The names of the system DLLs to plant, from the command line: those outside
// the KnownDLLs that a process of this kind may load by name, directly or
// through user32 while it shows a box. The build passes the same list to Wine
// as DLLs to take from wherever the search finds a copy first, as Windows
// does for every DLL outside its KnownDLLs.
std::vector<std::wstring> plantedNames;

// The shipped program and its no-logon-SID test copy, on a Windows that
// restricts the DLL search and, built to meet an older one, where neither the
// restriction nor the search flags exist and the fallbacks take over.
struct ProgramPair {
  const wchar_t* reports;
  const wchar_t* showsTheBox;
};
const ProgramPair kPrograms[] = {
    {L"logonsid.exe", L"logonsid_without_logon_sid.exe"},
    {L"logonsid_windows7.exe", L"logonsid_without_logon_sid_windows7.exe"},
};

// Where the build put each: the shipped program, and its test copies beside
// this test.
std::wstring BuiltProgram(const wchar_t* name) {
  return std::wstring(name) == L"logonsid.exe" ? ShippedProgram() : BesideThisProgram(name);
}

bool MakeFolder(const std::wstring& folder) {
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

class PlantedDlls : public testing::Test {
 protected:
  void SetUp() override {
    const std::wstring root = BesideThisProgram(L"planted");
    programFolder_ = root + L"\\program";
    currentFolder_ = root + L"\\current";
    ASSERT_TRUE(MakeFolder(root) && MakeFolder(programFolder_) && MakeFolder(currentFolder_));
    for (const ProgramPair& pair : kPrograms) {
      for (const wchar_t* program : {pair.reports, pair.showsTheBox}) {
        ASSERT_TRUE(
            CopyFileW(BuiltProgram(program).c_str(), (programFolder_ + L"\\" + program).c_str(), FALSE))
            << program;
      }
    }
    const std::wstring plant = BesideThisProgram(L"planted.dll");
    ASSERT_FALSE(plantedNames.empty()) << "no DLL names to plant on the command line";
    for (const std::wstring& name : plantedNames) {
      for (const std::wstring& folder : {programFolder_, currentFolder_}) {
        const std::wstring copy = folder + L"\\" + name + L".dll";
        ASSERT_TRUE(CopyFileW(plant.c_str(), copy.c_str(), FALSE)) << copy;
      }
    }
  }

  // Each run starts with no marker left from the one before.
  void ClearMarkers() const {
    for (const std::wstring& name : plantedNames) {
      for (const std::wstring& folder : {programFolder_, currentFolder_}) {
        DeleteFileW((folder + L"\\" + name + L".dll.loaded").c_str());
      }
    }
  }

  // The names of the planted copies that something loaded.
  std::vector<std::wstring> LoadedPlants() const {
    std::vector<std::wstring> loaded;
    for (const std::wstring& name : plantedNames) {
      for (const std::wstring& folder : {programFolder_, currentFolder_}) {
        const std::wstring marker = folder + L"\\" + name + L".dll.loaded";
        if (GetFileAttributesW(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
          loaded.push_back(marker);
        }
      }
    }
    return loaded;
  }

  // Starts the copy in the program's folder, from the current folder, with
  // no marker left from the run before.
  bool StartPlanted(const wchar_t* program, StartedChild* child) const {
    ClearMarkers();
    return StartChild(programFolder_ + L"\\" + program, L"", currentFolder_.c_str(), nullptr, child);
  }

  std::wstring programFolder_;
  std::wstring currentFolder_;
};

std::string Joined(const std::vector<std::wstring>& texts) {
  std::string joined;
  for (const std::wstring& text : texts) {
    joined += AsciiBytes(text) + "\n";
  }
  return joined;
}

TEST_F(PlantedDlls, TheReportLoadsNone) {
  for (const ProgramPair& pair : kPrograms) {
    const std::string name = AsciiBytes(pair.reports);
    StartedChild child;
    ASSERT_TRUE(StartPlanted(pair.reports, &child)) << name << ": " << GetLastError();
    std::string output;
    EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 0u) << name;
    EXPECT_EQ(output, AsciiBytes(OwnLogonSidText()) + '\0') << name;
    EXPECT_EQ(Joined(LoadedPlants()), "") << name;
  }
}

TEST_F(PlantedDlls, TheErrorBoxLoadsNone) {
  for (const ProgramPair& pair : kPrograms) {
    const std::string name = AsciiBytes(pair.showsTheBox);
    StartedChild child;
    ASSERT_TRUE(StartPlanted(pair.showsTheBox, &child)) << name << ": " << GetLastError();
    const HWND box = WaitForBox(child.process.dwProcessId);
    EXPECT_NE(box, nullptr) << name << ": no window captioned \"Install Bootstrap\"";
    if (box != nullptr) {
      EXPECT_EQ(BoxText(box), SystemText(ERROR_NOT_FOUND)) << name;
      const std::vector<HWND> buttons = BoxButtons(box);
      EXPECT_EQ(buttons.size(), 1u) << name;
      if (!buttons.empty()) {
        PostMessageW(buttons[0], BM_CLICK, 0, 0);
      }
    }
    std::string output;
    EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 1u) << name;
    EXPECT_EQ(output, "") << name;
    EXPECT_EQ(Joined(LoadedPlants()), "") << name;
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  plantedNames.assign(argv + 1, argv + argc);
  return RUN_ALL_TESTS();
}
