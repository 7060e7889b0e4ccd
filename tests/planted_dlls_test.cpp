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

const wchar_t* const kPrograms[] = {L"logonsid.exe", L"logonsid_without_logon_sid.exe"};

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
    for (const wchar_t* program : kPrograms) {
      ASSERT_TRUE(CopyFileW(BesideThisProgram(program).c_str(), (programFolder_ + L"\\" + program).c_str(), FALSE))
          << program;
    }
    const std::wstring plant = BesideThisProgram(L"planted.dll");
    ASSERT_FALSE(plantedNames.empty()) << "no DLL names to plant on the command line";
    for (const std::wstring& name : plantedNames) {
      for (const std::wstring& folder : {programFolder_, currentFolder_}) {
        const std::wstring copy = folder + L"\\" + name + L".dll";
        DeleteFileW((copy + L".loaded").c_str());
        ASSERT_TRUE(CopyFileW(plant.c_str(), copy.c_str(), FALSE)) << copy;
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

  std::wstring Program(const wchar_t* name) const { return programFolder_ + L"\\" + name; }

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
  StartedChild child;
  ASSERT_TRUE(StartChild(Program(L"logonsid.exe"), L"", currentFolder_.c_str(), nullptr, &child)) << GetLastError();
  std::string output;
  EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 0u);
  EXPECT_EQ(output, AsciiBytes(OwnLogonSidText()) + '\0');
  EXPECT_EQ(Joined(LoadedPlants()), "");
}

TEST_F(PlantedDlls, TheErrorBoxLoadsNone) {
  StartedChild child;
  ASSERT_TRUE(StartChild(Program(L"logonsid_without_logon_sid.exe"), L"", currentFolder_.c_str(), nullptr, &child))
      << GetLastError();
  const HWND box = WaitForBox(child.process.dwProcessId);
  EXPECT_NE(box, nullptr) << "no window captioned \"Install Bootstrap\"";
  if (box != nullptr) {
    EXPECT_EQ(BoxText(box), SystemText(ERROR_NOT_FOUND));
    const std::vector<HWND> buttons = BoxButtons(box);
    EXPECT_EQ(buttons.size(), 1u);
    if (!buttons.empty()) {
      PostMessageW(buttons[0], BM_CLICK, 0, 0);
    }
  }
  std::string output;
  EXPECT_EQ(FinishChild(&child, kBoxTimeLimitMs, &output), 1u);
  EXPECT_EQ(output, "");
  EXPECT_EQ(Joined(LoadedPlants()), "");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  testing::InitGoogleTest(&argc, argv);
  plantedNames.assign(argv + 1, argv + argc);
  return RUN_ALL_TESTS();
}
