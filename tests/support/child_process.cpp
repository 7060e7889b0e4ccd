#include "child_process.h"

#include "test_support.h"

namespace {

// A pipe whose one end the child inherits and whose other end stays the
// parent's alone.
bool MakePipe(HANDLE* parentEnd, HANDLE* childEnd, bool childWrites) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!CreatePipe(&read, &write, &inherit, 0)) {
    return false;
  }
  *parentEnd = childWrites ? read : write;
  *childEnd = childWrites ? write : read;
  return SetHandleInformation(*parentEnd, HANDLE_FLAG_INHERIT, 0) != FALSE;
}

bool MakeOutputFile(std::wstring* path, HANDLE* childEnd) {
  wchar_t folder[MAX_PATH];
  wchar_t file[MAX_PATH];
  if (GetTempPathW(MAX_PATH, folder) == 0 || GetTempFileNameW(folder, L"out", 0, file) == 0) {
    return false;
  }
  *path = file;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  *childEnd = CreateFileW(file, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  return *childEnd != INVALID_HANDLE_VALUE;
}

void CloseIfOpen(HANDLE* handle) {
  if (*handle != nullptr && *handle != INVALID_HANDLE_VALUE) {
    CloseHandle(*handle);
  }
  *handle = nullptr;
}

// Joins the pipe's reader, or reads the pipe of a child that has ended, then
// closes it.
std::string CollectPipe(HANDLE* pipe, std::thread* reader, const std::string& read) {
  std::string data;
  if (reader->joinable()) {
    reader->join();
    data = read;
  } else if (*pipe != nullptr) {
    data = ReadToEnd(*pipe);
  }
  CloseIfOpen(pipe);
  return data;
}

}  // namespace

bool StartChildProcess(const ChildStart& start, StartedChild* child) {
  child->process = {};
  child->output = nullptr;
  child->errors = nullptr;
  child->outputFile.clear();
  HANDLE childOutput = nullptr;
  HANDLE childInput = nullptr;
  HANDLE childErrors = nullptr;
  HANDLE parentInput = nullptr;
  bool arranged = true;
  switch (start.handles) {
    case ChildHandles::OutputPipe:
      arranged = MakePipe(&child->output, &childOutput, true);
      break;
    case ChildHandles::Pipes:
    case ChildHandles::ReaderClosed:
      arranged = MakePipe(&child->output, &childOutput, true) && MakePipe(&parentInput, &childInput, false);
      break;
    case ChildHandles::OnePipeForBoth:
      arranged = MakePipe(&child->output, &childOutput, true);
      childInput = childOutput;
      break;
    case ChildHandles::OutputFile:
      arranged = MakeOutputFile(&child->outputFile, &childOutput);
      break;
    case ChildHandles::None:
      break;
  }
  if (arranged && start.errorPipe) {
    arranged = MakePipe(&child->errors, &childErrors, true);
  }

  std::wstring commandLine = L"\"" + start.program + L"\"" + start.arguments;
  std::wstring desktop = start.desktop != nullptr ? start.desktop : L"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = childOutput;
  startup.hStdInput = childInput;
  startup.hStdError = childErrors;
  startup.lpDesktop = start.desktop != nullptr ? &desktop[0] : nullptr;
  // Suspended, so that the read end can be closed or read from before the
  // child's first instruction.
  const bool started = arranged && CreateProcessW(start.program.c_str(), &commandLine[0], nullptr, nullptr, TRUE,
                                                  CREATE_SUSPENDED, nullptr, start.folder, &startup,
                                                  &child->process) != FALSE;
  const DWORD cause = GetLastError();
  // The child holds its own ends now; the parent keeps only its reading ends,
  // so the end of the data comes when the child closes its own.
  if (childInput == childOutput) {
    childInput = nullptr;
  }
  for (HANDLE* handle : {&childOutput, &childInput, &childErrors, &parentInput}) {
    CloseIfOpen(handle);
  }
  if (!started || start.handles == ChildHandles::ReaderClosed) {
    CloseIfOpen(&child->output);
  }
  if (!started) {
    CloseIfOpen(&child->errors);
    if (!child->outputFile.empty()) {
      DeleteFileW(child->outputFile.c_str());
      child->outputFile.clear();
    }
    SetLastError(cause);
    return false;
  }
  if (start.readWhileRunning) {
    if (child->output != nullptr) {
      child->outputReader = std::thread([child] { child->outputRead = ReadToEnd(child->output); });
    }
    if (child->errors != nullptr) {
      child->errorsReader = std::thread([child] { child->errorsRead = ReadToEnd(child->errors); });
    }
  }
  ResumeThread(child->process.hThread);
  return true;
}

ChildOutcome FinishChildProcess(StartedChild* child, DWORD timeLimitMs) {
  ChildOutcome outcome;
  if (WaitForSingleObject(child->process.hProcess, timeLimitMs) == WAIT_OBJECT_0) {
    outcome.exited = true;
  } else {
    TerminateProcess(child->process.hProcess, kKilledAtTimeLimit);
    WaitForSingleObject(child->process.hProcess, INFINITE);
  }
  GetExitCodeProcess(child->process.hProcess, &outcome.exitCode);
  outcome.output = CollectPipe(&child->output, &child->outputReader, child->outputRead);
  outcome.errors = CollectPipe(&child->errors, &child->errorsReader, child->errorsRead);
  if (!child->outputFile.empty()) {
    HANDLE file = CreateFileW(child->outputFile.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    outcome.output = ReadToEnd(file);
    CloseIfOpen(&file);
    DeleteFileW(child->outputFile.c_str());
    child->outputFile.clear();
  }
  CloseHandle(child->process.hThread);
  CloseHandle(child->process.hProcess);
  child->process = {};
  return outcome;
}

bool StartChild(const std::wstring& program, const wchar_t* arguments, const wchar_t* folder, const wchar_t* desktop,
                StartedChild* child) {
  ChildStart start;
  start.program = program;
  start.arguments = L" " + std::wstring(arguments);
  start.folder = folder;
  start.desktop = desktop;
  return StartChildProcess(start, child);
}

DWORD FinishChild(StartedChild* child, DWORD timeLimitMs, std::string* output) {
  const ChildOutcome outcome = FinishChildProcess(child, timeLimitMs);
  *output = outcome.output;
  return outcome.exited ? outcome.exitCode : kKilledAtTimeLimit;
}
