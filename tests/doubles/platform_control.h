// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// How a test steers the doubles that the test build of the program calls in
// place of the Windows API, and what they saw. Every double passes through to
// the real call until told otherwise.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The calls a test can make fail.
enum class PlatformCall {
  OpenProcessToken,
  GetTokenInformation,
  HeapAlloc,
  CopySid,
  ConvertSidToStringSidW,
  FormatMessageW,
  WriteFile,
  ProcessIdToSessionId,
  GetUserObjectInformationW,
  GetThreadDesktop,
  OpenInputDesktop,
  GetModuleFileNameW,
  GetFileAttributesW,
};

// One entry of a scripted group list: a SID in its string form and the
// entry's attribute word.
struct ScriptedGroup {
  std::wstring sid;
  DWORD attributes;
};

struct HeapBlockRecord {
  bool onProcessHeap;
  DWORD allocationFlags;
  SIZE_T size;
  bool freed;
  DWORD freeFlags;
};

struct ShownBox {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT style;
};

// What the releasing doubles (CloseHandle, HeapFree, LocalFree) leave in the
// last-error value after they succeed, so that a cause read after a cleanup
// shows up as this code's text.
constexpr DWORD kErrorLeftByCleanup = ERROR_GEN_FAILURE;

// Stand-ins for the standard handles the parent would have arranged.
extern const HANDLE kStandardOutput;
extern const HANDLE kStandardInput;

// Forgets every instruction and record: all calls pass through again.
void ResetPlatform();

// The nth call (counting from 1 since the reset) to `call` fails and leaves
// `error` in the last-error value. HeapAlloc, like the real one, then returns
// no block; FormatMessageW leaves its buffer full of junk.
void FailPlatformCall(PlatformCall call, int nth, DWORD error);

// GetTokenInformation for TokenGroups delivers these groups, in one block
// laid out as the system lays it out: the entries, then the SIDs after them.
void ScriptTokenGroups(const std::vector<ScriptedGroup>& groups);

// GetStdHandle returns these instead of kStandardOutput and kStandardInput.
void SetStandardHandles(HANDLE output, HANDLE input);

// ProcessIdToSessionId reports this session, and GetUserObjectInformationW
// these flags for the window station (WSF_VISIBLE or 0), instead of the real
// ones.
void SetSession(DWORD session);
void SetWindowStationFlags(DWORD flags);

// GetStartupInfoW gives these dwFlags and wShowWindow, as a parent would have
// passed them, instead of the real ones.
void SetStartupInfo(DWORD flags, WORD showWindow);

// GetUserObjectInformationW names the thread's desktop (from
// GetThreadDesktop) and the input desktop (from OpenInputDesktop) so, instead
// of by their real names.
void SetDesktopNames(const std::wstring& thread, const std::wstring& input);

// While locked, OpenInputDesktop refuses any access beyond
// DESKTOP_READOBJECTS with ERROR_ACCESS_DENIED, as a locked workstation's
// secure desktop that grants the process no more than reading does; the
// access asked for is in the call's event.
void SetWorkstationLocked(bool locked);

// GetModuleFileNameW gives this as the program's path, truncated to the
// buffer as the real call truncates: the size returned, the last unit
// a NUL, ERROR_INSUFFICIENT_BUFFER.
void SetProgramPath(const std::wstring& path);

// MessageBoxW shows the real box instead of recording it.
void PassMessageBoxToSystem();

// Which of the program's allocations fail: only the nth, as when memory
// comes back after a peak, or the nth and every one after it, as when it
// does not.
enum class FailedAllocations { OnlyTheNth, TheNthAndEveryLater };

// From now on, counts the allocations through operator new that the
// program's own code makes (not the doubles', nor the test's before or after
// the call under test) and makes the nth of them (and, if so told, every
// later one) throw std::bad_alloc, as an exhausted heap does; 0 fails none.
// Stopped by StopWatchingAllocations or a reset.
void WatchProgramAllocations(int nth, FailedAllocations failed);
void StopWatchingAllocations();
int CountProgramAllocations();
// Blocks from the counted allocations that have not been given back.
int CountLiveProgramAllocations();

// The calls the doubles saw, in order, one short line each, such as
// "GetStdHandle(output)", "HeapAlloc #2" or "CloseHandle(token)". A handle
// is named by its role ("output", "input", "token"), or as "null" or
// "invalid"; a stand-in closed a second time as "CloseHandle(output, closed
// before)". Closing null, INVALID_HANDLE_VALUE or a closed stand-in fails
// with ERROR_INVALID_HANDLE. A desktop is named "thread" or "input" by the
// call that gave it, and a path by its text.
const std::vector<std::string>& PlatformEvents();
// The index in PlatformEvents() of the event, or of the first event that
// starts with `start`; -1 where there is none.
int IndexOfEvent(const std::string& event);
int IndexOfFirstEvent(const std::string& start);
int CountPlatformCalls();

// Every block taken through HeapAlloc since the reset, in order.
const std::vector<HeapBlockRecord>& HeapBlocks();
int CountLiveHeapBlocks();
// Texts from ConvertSidToStringSidW not yet given back with LocalFree.
int CountLiveSystemTexts();
// Tokens opened through OpenProcessToken and not yet closed.
int CountOpenTokens();
// Desktops opened through OpenInputDesktop and not yet closed.
int CountOpenDesktops();

// The byte strings handed to WriteFile on the standard output stand-in, one
// per call.
const std::vector<std::string>& WritesToStandardOutput();
const std::vector<ShownBox>& ShownBoxes();
