#include "box_support.h"

#include "test_support.h"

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

bool StartChild(const std::wstring& program, const wchar_t* arguments, const wchar_t* folder, const wchar_t* desktop,
                StartedChild* child) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  if (!CreatePipe(&reader, &writer, &inherit, 0)) {
    return false;
  }
  SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);

  std::wstring commandLine = L"\"" + program + L"\" " + arguments;
  std::wstring desktopName = desktop ? desktop : L"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = writer;
  startup.lpDesktop = desktop ? &desktopName[0] : nullptr;
  child->process = {};
  const bool started = CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder,
                                      &startup, &child->process) != FALSE;
  CloseHandle(writer);
  if (!started) {
    CloseHandle(reader);
    return false;
  }
  child->output = reader;
  return true;
}

DWORD FinishChild(StartedChild* child, DWORD timeLimitMs, std::string* output) {
  DWORD exitCode = 0xDEAD;
  if (WaitForSingleObject(child->process.hProcess, timeLimitMs) == WAIT_OBJECT_0) {
    GetExitCodeProcess(child->process.hProcess, &exitCode);
  } else {
    TerminateProcess(child->process.hProcess, 0xDEAD);
    WaitForSingleObject(child->process.hProcess, INFINITE);
  }
  // The child has ended, so the pipe holds all it wrote and then its end.
  *output = ReadToEnd(child->output);
  CloseHandle(child->output);
  CloseHandle(child->process.hThread);
  CloseHandle(child->process.hProcess);
  return exitCode;
}
