// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
#include "child_process.h"

#include <utility>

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

DWORD WINAPI ReadPipe(void* context) {
  auto* reading = static_cast<PipeReading*>(context);
  reading->data = ReadToEnd(reading->pipe);
  return 0;
}

// Starts reading the pipe, if there is one and no thread reads it yet.
bool StartReading(HANDLE pipe, PipeReading* reading) {
  if (pipe == nullptr || reading->thread != nullptr) {
    return true;
  }
  reading->pipe = pipe;
  reading->data.clear();
  reading->thread = CreateThread(nullptr, 0, ReadPipe, reading, 0, nullptr);
  return reading->thread != nullptr;
}

// Waits for the reader to come to the end of the data; with stopReading, it
// is stopped at what has come so far.
std::string FinishReading(PipeReading* reading, bool stopReading) {
  if (reading->thread == nullptr) {
    return "";
  }
  while (WaitForSingleObject(reading->thread, stopReading ? 100 : INFINITE) == WAIT_TIMEOUT) {
    CancelSynchronousIo(reading->thread);
  }
  CloseIfOpen(&reading->thread);
  reading->pipe = nullptr;
  return std::move(reading->data);
}

// All that the pipe of a child that has ended holds. It is read by a thread
// that can be stopped (FinishReading); where none can be had, here.
std::string CollectPipe(HANDLE pipe, PipeReading* reading, bool stopReading) {
  if (pipe == nullptr) {
    return "";
  }
  if (!StartReading(pipe, reading)) {
    return ReadToEnd(pipe);
  }
  return FinishReading(reading, stopReading);
}

}  // namespace

bool StartChildProcess(const ChildStart& start, StartedChild* child) {
  *child = StartedChild();
  HANDLE childOutput = nullptr;
  HANDLE childInput = nullptr;
  HANDLE parentInput = nullptr;
  bool arranged = true;
  switch (start.handles) {
    case ChildHandles::OutputPipe:
      arranged = MakePipe(&child->output, &childOutput, true);
      break;
    case ChildHandles::Pipes:
      arranged = MakePipe(&child->output, &childOutput, true) && MakePipe(&parentInput, &childInput, false);
      break;
    case ChildHandles::ReaderClosed:
      arranged = MakePipe(&child->output, &childOutput, true) && MakePipe(&parentInput, &childInput, false);
      CloseIfOpen(&child->output);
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
  if (arranged && start.readWhileRunning) {
    arranged = StartReading(child->output, &child->outputReading);
  }

  std::wstring commandLine = L"\"" + start.program + L"\"" + start.arguments;
  std::wstring desktop = start.desktop != nullptr ? start.desktop : L"";
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  if (start.showWindow != -1) {
    startup.dwFlags |= STARTF_USESHOWWINDOW;
    startup.wShowWindow = static_cast<WORD>(start.showWindow);
  }
  startup.hStdOutput = childOutput;
  startup.hStdInput = childInput;
  startup.hStdError = start.errorsWithOutput ? childOutput : nullptr;
  startup.lpDesktop = start.desktop != nullptr ? &desktop[0] : nullptr;
  const bool started = arranged && CreateProcessW(start.program.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0,
                                                  nullptr, start.folder, &startup, &child->process) != FALSE;
  const DWORD cause = GetLastError();
  // The child holds its own ends now; the parent keeps only its reading end,
  // so the end of the data comes when the child closes its own.
  if (childInput == childOutput) {
    childInput = nullptr;
  }
  for (HANDLE* handle : {&childOutput, &childInput, &parentInput}) {
    CloseIfOpen(handle);
  }
  if (!started) {
    // The write end is closed, so the reader has come to the end.
    FinishReading(&child->outputReading, false);
    CloseIfOpen(&child->output);
    if (!child->outputFile.empty()) {
      DeleteFileW(child->outputFile.c_str());
      child->outputFile.clear();
    }
    SetLastError(cause);
    return false;
  }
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
  outcome.output = CollectPipe(child->output, &child->outputReading, !outcome.exited);
  CloseIfOpen(&child->output);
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
