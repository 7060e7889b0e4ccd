// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Starting a Windows program as a child process, as a parent does, and
// waiting for it with a time limit: its standard handles arranged, all it
// writes collected, a child that outlives the limit killed.
#pragma once

#include <windows.h>

#include <string>

// Long enough for any start under Wine; a child still running after it is
// waiting for a person (a box) or hangs.
constexpr DWORD kChildTimeLimitMs = 30000;

// The exit status of a child killed at the time limit.
constexpr DWORD kKilledAtTimeLimit = 0xDEAD;

// How the child's standard handles are arranged. Standard error gets
// nothing unless asked for (ChildStart::errorsWithOutput).
enum class ChildHandles {
  OutputPipe,      // standard output a pipe the parent reads; no standard input
  Pipes,           // standard output as OutputPipe, standard input a pipe that no one writes to
  ReaderClosed,    // Pipes, with the read end closed before the child runs
  OnePipeForBoth,  // one pipe's write end as both standard output and standard input
  OutputFile,      // standard output a new temporary file, read once the child has ended
  None,            // no standard handles at all
};

struct ChildStart {
  std::wstring program;            // a full path
  std::wstring arguments;          // put after the quoted path as they are, leading space included
  const wchar_t* folder = nullptr;   // the current directory; null: the parent's own
  const wchar_t* desktop = nullptr;  // "station\\desktop"; null: the parent's
  ChildHandles handles = ChildHandles::OutputPipe;
  bool errorsWithOutput = false;  // standard error the very handle of standard output, in the order written
  // The wShowWindow passed with STARTF_USESHOWWINDOW, as a parent that asks
  // how the child's first window is shown passes it; -1: no show state asked.
  int showWindow = -1;
  // The output pipe is read by a thread from before the child starts, so the
  // child may write more than a pipe holds; otherwise it is read once the
  // child has ended, and the parent may look into it while the child runs.
  bool readWhileRunning = false;
};

// A pipe's read end and the thread that reads it to the end of the data.
struct PipeReading {
  HANDLE pipe = nullptr;
  HANDLE thread = nullptr;
  std::string data;
};

// A started child. output is the read end of its output pipe (null where
// there is none).
struct StartedChild {
  PROCESS_INFORMATION process = {};
  HANDLE output = nullptr;
  std::wstring outputFile;
  PipeReading outputReading;
};

// What became of a finished child.
struct ChildOutcome {
  bool exited = false;  // false: still running at the time limit, killed with kKilledAtTimeLimit
  DWORD exitCode = 0;
  std::string output;  // every byte it wrote to standard output
};

// On false, nothing is left open and the cause is in the last-error value.
bool StartChildProcess(const ChildStart& start, StartedChild* child);

// Waits up to timeLimitMs for the child to end and collects what it wrote.
// Releases everything StartChildProcess took. From a child killed at the
// time limit it collects what had come by then, even where a process of the
// child's own (a crash's debugger) still holds its pipe.
ChildOutcome FinishChildProcess(StartedChild* child, DWORD timeLimitMs);

// Starts program (a full path) with arguments, in folder (or the parent's own
// current directory when null), on desktop ("station\\desktop", or the
// parent's when null), with its standard output on a pipe whose read end the
// parent holds (child->output) and read once it has ended; standard input
// and standard error get nothing.
bool StartChild(const std::wstring& program, const wchar_t* arguments, const wchar_t* folder, const wchar_t* desktop,
                StartedChild* child);

// Waits up to timeLimitMs for the child to end and gives its exit status;
// a child still running is killed and reported as kKilledAtTimeLimit.
// Releases the child's handles.
DWORD FinishChild(StartedChild* child, DWORD timeLimitMs, std::string* output);
