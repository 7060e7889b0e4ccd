// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#define PLATFORM_DOUBLES_IMPLEMENTATION
#include "platform_doubles.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <set>

#include "platform_control.h"

// Stands in for the Windows calls the program makes, so that a test can script answers or failures
// and afterwards read what was called. The controls write into one Platform object, State(), and
// the doubles read it: a double notes the call as an event, lets CallFails decide whether a
// scripted failure is due where the call can be made to fail, then gives the scripted answer or
// goes on to the real API. A second object, Watched(), serves the replaced operator new and
// delete, which count and fail allocations made outside the doubles. A test resets, scripts, runs
// the program's code, then reads the records; nothing here is locked, so that belongs on one
// thread.
const HANDLE kStandardOutput = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x51D0));
const HANDLE kStandardInput = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(0x51D4));

namespace {

// A scripted group with its SID in binary form.
struct ScriptedEntry {
  // The raw bytes of the SID, zero bytes included, so its length comes from size() and not from a
  // terminator.
  std::string sid;
  DWORD attributes;
};

// The member defaults are the state after a reset, since ResetPlatform assigns a fresh object. A
// new member needs a default that means "pass through", or one test's setting would have no
// defined starting point in the next.
struct Platform {
  // Calls made so far per function, counted whether or not a failure is scripted for it.
  std::map<PlatformCall, int> calls;
  // For each function, which call fails and the last-error code it leaves. There is one entry per
  // function, so a second request replaces the first.
  std::map<PlatformCall, std::pair<int, DWORD>> failures;
  // Kept apart from the list because an empty list is a valid script: a token with no groups.
  bool groupsScripted = false;
  std::vector<ScriptedEntry> groups;
  HANDLE output = kStandardOutput;
  HANDLE input = kStandardInput;
  bool realMessageBox = false;
  // Session 0 is a real session, so the number alone could not say whether a test set it.
  bool sessionSet = false;
  DWORD session = 0;
  bool startupInfoSet = false;
  DWORD startupFlags = 0;
  WORD showWindow = 0;
  bool stationFlagsSet = false;
  DWORD stationFlags = 0;
  bool desktopNamesSet = false;
  std::wstring threadDesktopName;
  std::wstring inputDesktopName;
  // Learned when the program calls GetThreadDesktop for its own thread; until then a scripted
  // thread desktop name has no handle to match.
  HDESK threadDesktop = nullptr;
  std::set<HDESK> openDesktops;
  bool workstationLocked = false;
  bool programPathSet = false;
  std::wstring programPath;
  std::vector<std::string> events;
  std::vector<HeapBlockRecord> heapBlocks;
  // Holds an index and not a pointer, because heapBlocks moves its records when it grows.
  std::map<void*, size_t> liveHeapBlocks;  // block -> index into heapBlocks
  std::set<void*> liveSystemTexts;
  std::set<HANDLE> openTokens;
  std::set<HANDLE> closedStandIns;
  std::vector<std::string> writes;
  std::vector<ShownBox> boxes;
};

// The program's allocations through operator new, kept apart from the state
// above, whose own containers allocate.
struct Allocations {
  bool watching = false;
  int failAt = 0;
  bool failEveryLater = false;
  int counted = 0;
  // A count and not a flag, so that the end of an inner guard does not end an outer one.
  int insideDoubles = 0;
  // A plain array, because a container would call operator new from inside operator new. Its size
  // is repeated as the limit checked there; change both together.
  void* live[256] = {};
  int liveCount = 0;
};

// A local static exists from its first use, so operator new can rely on it even while other files'
// globals are being constructed. Constructing it allocates nothing, which keeps operator new from
// calling itself.
Allocations& Watched() {
  static Allocations allocations;
  return allocations;
}

// Held by every double for as long as it runs: what a double allocates for its
// own records is not the program's.
struct InsideDouble {
  // Declared first in each double, so that the strings built for the event are already covered,
  // and undone on every way out.
  InsideDouble() { ++Watched().insideDoubles; }
  ~InsideDouble() { --Watched().insideDoubles; }
  InsideDouble(const InsideDouble&) = delete;
  InsideDouble& operator=(const InsideDouble&) = delete;
};

bool IsProgramAllocation() {
  const Allocations& allocations = Watched();
  return allocations.watching && allocations.insideDoubles == 0;
}

// Fills the gap with the last entry, as order does not matter: forgetting A in {A, B, C} leaves
// {C, B} and a count of 2. A block that is not listed, such as one taken before the watch began,
// changes nothing.
void ForgetLiveBlock(void* block) {
  Allocations& allocations = Watched();
  for (int i = 0; i < allocations.liveCount; ++i) {
    if (allocations.live[i] == block) {
      allocations.live[i] = allocations.live[--allocations.liveCount];
      return;
    }
  }
}

// Constructed on first use. Operator new must not call this, since the containers in here allocate
// through it.
Platform& State() {
  static Platform platform;
  return platform;
}

void Record(const std::string& event) {
  State().events.push_back(event);
}

// Counts the call and tells whether it is the one a test asked to fail; if so
// the failure's code is already in the last-error value.
bool CallFails(PlatformCall call) {
  Platform& platform = State();
  // Counts first, so the first call is number 1. With a failure scripted for call 2, calls 1 and 3
  // go through and only call 2 fails; an nth of 0 never matches.
  const int number = ++platform.calls[call];
  const auto failure = platform.failures.find(call);
  if (failure == platform.failures.end() || failure->second.first != number) {
    return false;
  }
  // Callers record their event before asking, so that nothing the recording does can overwrite
  // this code.
  SetLastError(failure->second.second);
  return true;
}

// Standard handles are named by the role GetStdHandle gave them, whatever
// their value.
std::string HandleName(HANDLE handle) {
  const Platform& platform = State();
  // Null and invalid come before the roles, so a standard handle that a test set to null is still
  // named "null".
  if (handle == nullptr) return "null";
  if (handle == INVALID_HANDLE_VALUE) return "invalid";
  if (handle == platform.output) return "output";
  if (handle == platform.input) return "input";
  if (platform.openTokens.count(handle) != 0) return "token";
  return "other";
}

// The block the system would deliver: a group count, the entries, then the
// SIDs they point at.
BOOL DeliverScriptedGroups(LPVOID info, DWORD length, PDWORD returnLength) {
  const std::vector<ScriptedEntry>& groups = State().groups;
  // On 64-bit Windows the entries start at byte 8 and take 16 bytes each. Two groups with SIDs of
  // 12 and 16 bytes need 8 + 32 + 28 = 68 bytes, with the SIDs at offsets 40 and 52. With no
  // groups the answer is 8 bytes, less than sizeof(TOKEN_GROUPS).
  DWORD needed = static_cast<DWORD>(offsetof(TOKEN_GROUPS, Groups) + groups.size() * sizeof(SID_AND_ATTRIBUTES));
  const DWORD sidsStart = needed;
  for (const ScriptedEntry& group : groups) {
    needed += static_cast<DWORD>(group.sid.size());
  }
  *returnLength = needed;
  // The needed size is already stored, so a caller can ask with length 0, allocate and call again.
  if (length < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* bytes = static_cast<BYTE*>(info);
  auto* record = static_cast<TOKEN_GROUPS*>(info);
  record->GroupCount = static_cast<DWORD>(groups.size());
  SID_AND_ATTRIBUTES* entries = record->Groups;
  DWORD offset = sidsStart;
  for (size_t i = 0; i < groups.size(); ++i) {
    std::memcpy(bytes + offset, groups[i].sid.data(), groups[i].sid.size());
    // The entry points into the caller's own block, so the SIDs live exactly as long as that block
    // and a plain byte copy of it would still point at the old one.
    entries[i].Sid = bytes + offset;
    entries[i].Attributes = groups[i].attributes;
    offset += static_cast<DWORD>(groups[i].sid.size());
  }
  return TRUE;
}

// A path in an event; the tests' paths are ASCII.
std::string Narrow(LPCWSTR text) {
  // Null gives an empty text, and units outside ASCII become '?', so two such paths may look alike
  // in the events.
  std::string narrow;
  for (; text != nullptr && *text != L'\0'; ++text) {
    narrow.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
  }
  return narrow;
}

std::string DesktopName(HDESK desktop) {
  const Platform& platform = State();
  if (desktop == nullptr) return "null";
  if (platform.openDesktops.count(desktop) != 0) return "input";
  if (desktop == platform.threadDesktop) return "thread";
  return "other";
}

// What GetUserObjectInformationW delivers for UOI_NAME: the name and its NUL,
// or the size it needs.
BOOL DeliverName(const std::wstring& name, PVOID info, DWORD length, LPDWORD needed) {
  // In bytes, with the NUL: "Default" needs (7 + 1) * 2 = 16.
  const DWORD size = static_cast<DWORD>((name.size() + 1) * sizeof(wchar_t));
  if (needed != nullptr) {
    *needed = size;
  }
  if (length < size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(info, name.c_str(), size);
  return TRUE;
}

// A release that succeeds still leaves a code behind, as a real one may.
void LeaveCleanupCode() {
  SetLastError(kErrorLeftByCleanup);
}

}  // namespace

void ResetPlatform() {
  // Comes first so that allocations made while the state is replaced are not counted as the
  // program's. The counts of the last watch stay readable until the next one starts.
  StopWatchingAllocations();
  // Drops the records only: handles still open are not closed and blocks still live are not freed.
  // Elements of the lists handed out earlier must not be used afterwards.
  State() = Platform();
}

void WatchProgramAllocations(int nth, FailedAllocations failed) {
  Allocations& allocations = Watched();
  // Starts from zero, so blocks from an earlier watch are no longer tracked. This clears
  // insideDoubles too, so it must be called from a test and never while a double is running.
  allocations = Allocations();
  allocations.failAt = nth;
  allocations.failEveryLater = failed == FailedAllocations::TheNthAndEveryLater;
  allocations.watching = true;
}

void StopWatchingAllocations() {
  // The list of live blocks is kept, so a block freed after the watch has ended still lowers the
  // live count.
  Watched().watching = false;
}

int CountProgramAllocations() {
  return Watched().counted;
}

int CountLiveProgramAllocations() {
  return Watched().liveCount;
}

void FailPlatformCall(PlatformCall call, int nth, DWORD error) {
  // The number counts from the reset and not from this request: after three calls, 4 means the
  // next one.
  State().failures[call] = {nth, error};
}

void ScriptTokenGroups(const std::vector<ScriptedGroup>& groups) {
  Platform& platform = State();
  platform.groupsScripted = true;
  platform.groups.clear();
  for (const ScriptedGroup& group : groups) {
    PSID sid = nullptr;
    if (!ConvertStringSidToSidW(group.sid.c_str(), &sid)) {
      std::abort();  // a test's own typo
    }
    // Copied by length, because the binary SID contains zero bytes.
    platform.groups.push_back({std::string(static_cast<const char*>(sid), GetLengthSid(sid)), group.attributes});
    LocalFree(sid);
  }
}

void SetStandardHandles(HANDLE output, HANDLE input) {
  // These values steer GetStdHandle and the names in events. WriteFile and CloseHandle compare
  // with the two constants instead, so any other handle given here reaches the real calls.
  State().output = output;
  State().input = input;
}

void SetSession(DWORD session) {
  State().sessionSet = true;
  State().session = session;
}

void SetStartupInfo(DWORD flags, WORD showWindow) {
  State().startupInfoSet = true;
  State().startupFlags = flags;
  State().showWindow = showWindow;
}

void SetWindowStationFlags(DWORD flags) {
  State().stationFlagsSet = true;
  State().stationFlags = flags;
}

void SetDesktopNames(const std::wstring& thread, const std::wstring& input) {
  State().desktopNamesSet = true;
  State().threadDesktopName = thread;
  State().inputDesktopName = input;
}

void SetWorkstationLocked(bool locked) {
  State().workstationLocked = locked;
}

void SetProgramPath(const std::wstring& path) {
  State().programPathSet = true;
  State().programPath = path;
}

void PassMessageBoxToSystem() {
  State().realMessageBox = true;
}

const std::vector<std::string>& PlatformEvents() {
  return State().events;
}

int IndexOfEvent(const std::string& event) {
  const std::vector<std::string>& events = State().events;
  for (size_t i = 0; i < events.size(); ++i) {
    if (events[i] == event) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int IndexOfFirstEvent(const std::string& start) {
  const std::vector<std::string>& events = State().events;
  for (size_t i = 0; i < events.size(); ++i) {
    // An event shorter than the prefix does not match, and an empty prefix matches the first event
    // there is.
    if (events[i].compare(0, start.size(), start) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int CountPlatformCalls() {
  // Equals the number of calls because each double records exactly one event on every path.
  return static_cast<int>(State().events.size());
}

const std::vector<HeapBlockRecord>& HeapBlocks() {
  // Allocations that failed are listed too and never become freed, so look for leaks with
  // CountLiveHeapBlocks.
  return State().heapBlocks;
}

int CountLiveHeapBlocks() {
  return static_cast<int>(State().liveHeapBlocks.size());
}

int CountLiveSystemTexts() {
  return static_cast<int>(State().liveSystemTexts.size());
}

int CountOpenTokens() {
  return static_cast<int>(State().openTokens.size());
}

int CountOpenDesktops() {
  return static_cast<int>(State().openDesktops.size());
}

const std::vector<std::string>& WritesToStandardOutput() {
  return State().writes;
}

const std::vector<ShownBox>& ShownBoxes() {
  return State().boxes;
}

BOOL WINAPI DoubleOpenProcessToken(HANDLE process, DWORD access, PHANDLE token) {
  const InsideDouble inside;
  Record("OpenProcessToken(" + std::to_string(access) + ")");
  if (CallFails(PlatformCall::OpenProcessToken)) {
    return FALSE;
  }
  if (!OpenProcessToken(process, access, token)) {
    return FALSE;
  }
  // Only a token that was really opened counts as open; the matching CloseHandle takes it out
  // again.
  State().openTokens.insert(*token);
  return TRUE;
}

BOOL WINAPI DoubleGetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD length,
                                      PDWORD returnLength) {
  const InsideDouble inside;
  Record("GetTokenInformation(" + std::to_string(infoClass) + ", " + std::to_string(length) + ")");
  // A query for the size and the fetch that follows are two calls here, so a test picks between
  // them with nth 1 or 2.
  if (CallFails(PlatformCall::GetTokenInformation)) {
    return FALSE;
  }
  // The token itself is not looked at; scripted groups answer for whatever handle is passed.
  if (State().groupsScripted && infoClass == TokenGroups) {
    return DeliverScriptedGroups(info, length, returnLength);
  }
  return GetTokenInformation(token, infoClass, info, length, returnLength);
}

DWORD WINAPI DoubleGetLengthSid(PSID sid) {
  const InsideDouble inside;
  Record("GetLengthSid");
  return GetLengthSid(sid);
}

BOOL WINAPI DoubleCopySid(DWORD length, PSID destination, PSID source) {
  const InsideDouble inside;
  Record("CopySid(" + std::to_string(length) + ")");
  if (CallFails(PlatformCall::CopySid)) {
    return FALSE;
  }
  return CopySid(length, destination, source);
}

BOOL WINAPI DoubleConvertSidToStringSidW(PSID sid, LPWSTR* text) {
  const InsideDouble inside;
  Record("ConvertSidToStringSidW");
  if (CallFails(PlatformCall::ConvertSidToStringSidW)) {
    return FALSE;
  }
  if (!ConvertSidToStringSidW(sid, text)) {
    return FALSE;
  }
  // Remembered by address until LocalFree gets the same pointer, which is what
  // CountLiveSystemTexts counts.
  State().liveSystemTexts.insert(*text);
  return TRUE;
}

HLOCAL WINAPI DoubleLocalFree(HLOCAL memory) {
  const InsideDouble inside;
  Record("LocalFree");
  // Done before the free, while the address still belongs to this text. A pointer from elsewhere
  // is not in the set and changes nothing.
  State().liveSystemTexts.erase(memory);
  const HLOCAL result = LocalFree(memory);
  // LocalFree returns null on success. After a failure the real last-error value is left as it is.
  if (result == nullptr) {
    LeaveCleanupCode();
  }
  return result;
}

LPVOID WINAPI DoubleHeapAlloc(HANDLE heap, DWORD flags, SIZE_T size) {
  const InsideDouble inside;
  Platform& platform = State();
  const size_t index = platform.heapBlocks.size();
  // Block numbers and failure numbers run together, as both count each call since the reset:
  // failing HeapAlloc call 2 fails the one recorded as "HeapAlloc #2".
  Record("HeapAlloc #" + std::to_string(index + 1));
  // Listed before the outcome is known, so a failed allocation keeps its number and its size can
  // still be checked.
  platform.heapBlocks.push_back({heap == GetProcessHeap(), flags, size, false, 0});
  if (CallFails(PlatformCall::HeapAlloc)) {
    return nullptr;
  }
  void* block = HeapAlloc(heap, flags, size);
  if (block != nullptr) {
    platform.liveHeapBlocks[block] = index;
  }
  return block;
}

BOOL WINAPI DoubleHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
  const InsideDouble inside;
  Platform& platform = State();
  const auto live = platform.liveHeapBlocks.find(block);
  if (live == platform.liveHeapBlocks.end()) {
    // A second free of a block from here lands in this branch too, since the first one removed it
    // from the map.
    Record("HeapFree of a block not taken here");
    return HeapFree(heap, flags, block);
  }
  // The reference stays good through Record, which adds to the events and not to heapBlocks.
  HeapBlockRecord& record = platform.heapBlocks[live->second];
  Record("HeapFree #" + std::to_string(live->second + 1));
  record.freed = true;
  record.freeFlags = flags;
  // Whatever still points into the block after this reads junk.
  std::memset(block, 0xDD, record.size);
  // The iterator is used up here, so the index had to be read before. Once removed, the address
  // can be entered afresh if the heap hands it out again.
  platform.liveHeapBlocks.erase(live);
  if (!HeapFree(heap, flags, block)) {
    return FALSE;
  }
  LeaveCleanupCode();
  return TRUE;
}

HANDLE WINAPI DoubleGetStdHandle(DWORD which) {
  const InsideDouble inside;
  if (which == STD_OUTPUT_HANDLE) {
    Record("GetStdHandle(output)");
    return State().output;
  }
  if (which == STD_INPUT_HANDLE) {
    Record("GetStdHandle(input)");
    return State().input;
  }
  Record("GetStdHandle(" + std::to_string(static_cast<LONG>(which)) + ")");
  return GetStdHandle(which);
}

BOOL WINAPI DoubleWriteFile(HANDLE file, LPCVOID bytes, DWORD count, LPDWORD written, LPOVERLAPPED overlapped) {
  const InsideDouble inside;
  Record("WriteFile(" + HandleName(file) + ", " + std::to_string(count) + (overlapped ? ", overlapped)" : ")"));
  // Kept even when the write is then made to fail, so the list shows what was attempted and not
  // what arrived.
  if (file == kStandardOutput) {
    State().writes.emplace_back(static_cast<const char*>(bytes), count);
  }
  if (CallFails(PlatformCall::WriteFile)) {
    return FALSE;
  }
  if (file == kStandardOutput || file == kStandardInput) {
    if (written != nullptr) {
      *written = count;
    }
    return TRUE;
  }
  return WriteFile(file, bytes, count, written, overlapped);
}

BOOL WINAPI DoubleCloseHandle(HANDLE handle) {
  const InsideDouble inside;
  const bool closedBefore = State().closedStandIns.count(handle) != 0;
  // Named before the token is forgotten below; afterwards it would be recorded as "other".
  Record("CloseHandle(" + HandleName(handle) + (closedBefore ? ", closed before)" : ")"));
  // What strict handle checking turns into an exception.
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || closedBefore) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (handle == kStandardOutput || handle == kStandardInput) {
    State().closedStandIns.insert(handle);
    LeaveCleanupCode();
    return TRUE;
  }
  State().openTokens.erase(handle);
  if (!CloseHandle(handle)) {
    return FALSE;
  }
  LeaveCleanupCode();
  return TRUE;
}

DWORD WINAPI DoubleFormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                                  DWORD size, va_list* arguments) {
  const InsideDouble inside;
  Record("FormatMessageW(" + std::to_string(flags) + ", " + std::to_string(messageId) + ", " +
         std::to_string(languageId) + ", " + std::to_string(size) + (arguments ? ", arguments)" : ")"));
  if (CallFails(PlatformCall::FormatMessageW)) {
    // A failed call defines nothing in the buffer; make that visible.
    for (DWORD i = 0; i < size && (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) == 0; ++i) {
      // The last unit is overwritten as well, so no NUL ends the text and a caller has to go by
      // the returned 0. With FORMAT_MESSAGE_ALLOCATE_BUFFER the argument is the address of a
      // pointer and not a buffer, so the loop leaves it alone.
      buffer[i] = L'?';
    }
    return 0;
  }
  return FormatMessageW(flags, source, messageId, languageId, buffer, size, arguments);
}

int WINAPI DoubleMessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT style) {
  const InsideDouble inside;
  Record("MessageBoxW");
  // A null text or caption is recorded as empty, so the record cannot tell the two apart.
  State().boxes.push_back({owner, text ? text : L"", caption ? caption : L"", style});
  if (State().realMessageBox) {
    return MessageBoxW(owner, text, caption, style);
  }
  return IDOK;
}

BOOL WINAPI DoubleProcessIdToSessionId(DWORD processId, DWORD* session) {
  const InsideDouble inside;
  Record("ProcessIdToSessionId");
  if (CallFails(PlatformCall::ProcessIdToSessionId)) {
    return FALSE;
  }
  // Applies to the program's own process; the session of any other process is the real one.
  if (State().sessionSet && processId == GetCurrentProcessId()) {
    *session = State().session;
    return TRUE;
  }
  return ProcessIdToSessionId(processId, session);
}

VOID WINAPI DoubleGetStartupInfoW(LPSTARTUPINFOW startup) {
  const InsideDouble inside;
  Record("GetStartupInfoW");
  // The real call fills the whole structure first, and a script then replaces just the two fields.
  GetStartupInfoW(startup);
  if (State().startupInfoSet) {
    startup->dwFlags = State().startupFlags;
    startup->wShowWindow = State().showWindow;
  }
}

HWINSTA WINAPI DoubleGetProcessWindowStation() {
  const InsideDouble inside;
  Record("GetProcessWindowStation");
  return GetProcessWindowStation();
}

BOOL WINAPI DoubleGetUserObjectInformationW(HANDLE object, int index, PVOID info, DWORD length, LPDWORD needed) {
  const InsideDouble inside;
  Record("GetUserObjectInformationW(" + std::to_string(index) + ")");
  if (CallFails(PlatformCall::GetUserObjectInformationW)) {
    return FALSE;
  }
  const Platform& platform = State();
  const auto desktop = static_cast<HDESK>(object);
  // Matches by handle, so the names are given for desktops obtained through the doubles and other
  // objects get their real names.
  if (platform.desktopNamesSet && index == UOI_NAME && desktop == platform.threadDesktop) {
    return DeliverName(platform.threadDesktopName, info, length, needed);
  }
  if (platform.desktopNamesSet && index == UOI_NAME && platform.openDesktops.count(desktop) != 0) {
    return DeliverName(platform.inputDesktopName, info, length, needed);
  }
  if (!GetUserObjectInformationW(object, index, info, length, needed)) {
    return FALSE;
  }
  // Reached after the real call has succeeded, so the caller's buffer is known to hold a
  // USEROBJECTFLAGS.
  if (State().stationFlagsSet && index == UOI_FLAGS) {
    static_cast<USEROBJECTFLAGS*>(info)->dwFlags = State().stationFlags;
  }
  return TRUE;
}

HDESK WINAPI DoubleGetThreadDesktop(DWORD thread) {
  const InsideDouble inside;
  Record("GetThreadDesktop");
  if (CallFails(PlatformCall::GetThreadDesktop)) {
    return nullptr;
  }
  const HDESK desktop = GetThreadDesktop(thread);
  if (thread == GetCurrentThreadId()) {
    // Kept apart from openDesktops, because a handle from GetThreadDesktop does not have to be
    // closed.
    State().threadDesktop = desktop;
  }
  return desktop;
}

HDESK WINAPI DoubleOpenInputDesktop(DWORD flags, BOOL inherit, ACCESS_MASK access) {
  const InsideDouble inside;
  Record("OpenInputDesktop(" + std::to_string(flags) + ", " + std::to_string(inherit) + ", " +
         std::to_string(access) + ")");
  if (CallFails(PlatformCall::OpenInputDesktop)) {
    return nullptr;
  }
  // Masks out the one right that is granted and refuses if anything is left: 0x0101 (read objects
  // and switch desktop) leaves 0x0100 and is denied, while 0x0001 leaves nothing and goes on to
  // the real call.
  if (State().workstationLocked && (access & ~static_cast<ACCESS_MASK>(DESKTOP_READOBJECTS)) != 0) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const HDESK desktop = OpenInputDesktop(flags, inherit, access);
  if (desktop != nullptr) {
    State().openDesktops.insert(desktop);
  }
  return desktop;
}

BOOL WINAPI DoubleCloseDesktop(HDESK desktop) {
  const InsideDouble inside;
  // The name is looked up while the desktop is still in the set; after the erase it would no
  // longer be "input".
  Record("CloseDesktop(" + DesktopName(desktop) + ")");
  State().openDesktops.erase(desktop);
  if (!CloseDesktop(desktop)) {
    return FALSE;
  }
  LeaveCleanupCode();
  return TRUE;
}

DWORD WINAPI DoubleGetModuleFileNameW(HMODULE module, LPWSTR path, DWORD size) {
  const InsideDouble inside;
  Record("GetModuleFileNameW(" + std::to_string(size) + ")");
  if (CallFails(PlatformCall::GetModuleFileNameW)) {
    return 0;
  }
  const Platform& platform = State();
  if (!platform.programPathSet || module != nullptr) {
    return GetModuleFileNameW(module, path, size);
  }
  // Strictly less, to leave room for the NUL. A path of 10 units fits a buffer of 11 and returns
  // 10; with a buffer of 10 it is cut to 9 units and a NUL and also returns 10, so a caller has to
  // compare the result with its size.
  if (platform.programPath.size() < size) {
    std::memcpy(path, platform.programPath.c_str(), (platform.programPath.size() + 1) * sizeof(wchar_t));
    return static_cast<DWORD>(platform.programPath.size());
  }
  // With size 0 nothing may be written, and size - 1 would wrap around.
  if (size != 0) {
    std::memcpy(path, platform.programPath.c_str(), (size - 1) * sizeof(wchar_t));
    path[size - 1] = L'\0';
  }
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return size;
}

DWORD WINAPI DoubleGetFileAttributesW(LPCWSTR path) {
  const InsideDouble inside;
  Record("GetFileAttributesW(" + Narrow(path) + ")");
  if (CallFails(PlatformCall::GetFileAttributesW)) {
    return INVALID_FILE_ATTRIBUTES;
  }
  return GetFileAttributesW(path);
}

// The whole test program's operator new and delete, so that the program's own
// allocations can be counted and made to fail. They pair malloc with free
// themselves, which the compiler cannot see through the inlined calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (IsProgramAllocation()) {
    Allocations& allocations = Watched();
    ++allocations.counted;
    // With failAt 3 the third allocation throws, and the fourth as well if every later one is to
    // fail. Failed attempts are counted too. The check for 0 keeps "every later" from failing
    // everything when no failure was asked for.
    if (allocations.counted == allocations.failAt ||
        (allocations.failEveryLater && allocations.failAt != 0 && allocations.counted > allocations.failAt)) {
      throw std::bad_alloc();
    }
    // malloc may return null for size 0, but operator new must return a usable pointer, so it asks
    // for at least one byte.
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr || allocations.liveCount == 256) {
      // Stops the test program, so that neither a real shortage of memory nor a full list can pass
      // for a scripted failure or a wrong count.
      std::abort();
    }
    allocations.live[allocations.liveCount++] = block;
    return block;
  }
  void* block = std::malloc(size != 0 ? size : 1);
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

void operator delete(void* block) noexcept {
  if (block != nullptr) {
    // Forgotten before the free, because malloc may hand out the same address again afterwards.
    // This runs in doubles and outside a watch as well, so a block is struck off wherever it is
    // released.
    ForgetLiveBlock(block);
  }
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
  // The size is not needed; both forms share one path so that the live list stays right whichever
  // the compiler picks.
  operator delete(block);
}
