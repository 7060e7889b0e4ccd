// Finding, reading and dismissing the program's error box on a real display,
// and starting a test copy of the program as a parent does.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Long enough for any start under Wine; a child still running after it is
// waiting for a person.
constexpr DWORD kBoxTimeLimitMs = 30000;

// The visible top-level window of the process (of any process when
// processId is 0) captioned "Install Bootstrap", or null when none appears
// within the time limit.
HWND WaitForBox(DWORD processId);

// The box's text (its static control 0xFFFF) and its buttons.
std::wstring BoxText(HWND box);
std::vector<HWND> BoxButtons(HWND box);

// A child started with its standard output on a pipe whose read end the
// parent holds; standard input and standard error get nothing.
struct StartedChild {
  PROCESS_INFORMATION process;
  HANDLE output;
};

// Starts program (a full path) with arguments, in folder (or the parent's own
// current directory when null), on desktop ("station\\desktop", or the
// parent's when null).
bool StartChild(const std::wstring& program, const wchar_t* arguments, const wchar_t* folder, const wchar_t* desktop,
                StartedChild* child);

// Waits up to timeLimitMs for the child to end and gives its exit status;
// a child still running is killed and reported as 0xDEAD. Releases the
// child's handles.
DWORD FinishChild(StartedChild* child, DWORD timeLimitMs, std::string* output);
