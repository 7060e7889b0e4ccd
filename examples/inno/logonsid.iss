; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; How an Inno Setup installer learns the logon SID of its session from
; logonsid.exe, and passes it on.
;
; Build:  ISCC /DLOGONSID=C:\full\path\to\logonsid.exe /OC:\output\folder logonsid.iss
; Run:    logonsid-example.exe /VERYSILENT /SUPPRESSMSGBOXES /DIR=C:\path\to\folder
;         (the SID goes into logon-sid.txt in that folder)
;
; The installer ends with one of the statuses that docs/integration.md lists
; for both recipes (0 the SID written, 11 no logon SID and the person told,
; 12 the time limit, 13 no usable report, 14 the program did not finish,
; 15 the SID not written, 16 the program could not be watched).

#ifndef LOGONSID
  #error Pass the path of logonsid.exe: ISCC /DLOGONSID=...
#endif
; Five minutes; ISCC /DLOGONSID_TIME_LIMIT_MS=... sets another.
#ifndef LOGONSID_TIME_LIMIT_MS
  #define LOGONSID_TIME_LIMIT_MS 300000
#endif

[Setup]
AppName=Logon SID example
AppVersion=1.0
DefaultDirName={localappdata}\LogonSidExample
PrivilegesRequired=lowest
Uninstallable=no
DisableProgramGroupPage=yes
OutputBaseFilename=logonsid-example

[Files]
; Carried in the installer, not installed: extracted to {tmp} when needed.
Source: "{#LOGONSID}"; DestName: "logonsid.exe"; Flags: dontcopy

[Code]
// Inno Setup's own ways to run a program (Exec, ExecAndCaptureOutput) wait
// without a time limit, and logonsid.exe's error box waits for a person. So
// the program is run through the Windows API, which Inno Setup's [Code] can
// call: its standard output goes to a file, the program is handed that
// file and no other handle of the installer, and the wait has a limit.

const
  // logonsid.exe answers in well under a second, but when it finds no logon
  // SID its error box waits for the user to read it and press OK: the limit
  // is for a person, not for the program. Where no one can see a box (a
  // service, an unattended install) the program shows none and exits at
  // once, so the long limit costs nothing there.
  LogonSidTimeLimitMs = {#LOGONSID_TIME_LIMIT_MS};
  // A report is under 200 bytes; past this many it is none.
  LogonSidReadBound = 4096;
  // The exit code the installer gives the program when it ends it: neither
  // of the program's own, 0 and 1 (WAIT_TIMEOUT).
  LogonSidEndedExitCode = 258;

  GENERIC_WRITE = $40000000;
  FILE_SHARE_READ = 1;
  CREATE_ALWAYS = 2;
  INVALID_HANDLE_VALUE = $FFFFFFFF;
  STARTF_USESTDHANDLES = $100;
  EXTENDED_STARTUPINFO_PRESENT = $00080000;
  PROC_THREAD_ATTRIBUTE_HANDLE_LIST = $00020002;
  ERROR_INSUFFICIENT_BUFFER = 122;
  LPTR = $40;
  WAIT_OBJECT_0 = 0;
  WAIT_TIMEOUT = 258;
  MOVEFILE_REPLACE_EXISTING = 1;
  MOVEFILE_WRITE_THROUGH = 8;
  INFINITE = $FFFFFFFF;

type
  TSecurityAttributes = record
    nLength: Cardinal;
    lpSecurityDescriptor: Cardinal;
    bInheritHandle: Cardinal;
  end;
  // STARTUPINFOEXW: STARTUPINFOW, then the attribute list.
  TStartupInfoEx = record
    cb: Cardinal;
    lpReserved, lpDesktop, lpTitle: Cardinal;
    dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags: Cardinal;
    wShowWindow, cbReserved2: Word;
    lpReserved2: Cardinal;
    hStdInput, hStdOutput, hStdError: Cardinal;
    lpAttributeList: Cardinal;
  end;
  TProcessInformation = record
    hProcess, hThread: Cardinal;
    dwProcessId, dwThreadId: Cardinal;
  end;

function CreateFileW(FileName: String; Access, ShareMode: Cardinal; var Security: TSecurityAttributes;
  Disposition, Attributes, Template: Cardinal): Cardinal;
  external 'CreateFileW@kernel32.dll stdcall';
function CreateProcessW(ApplicationName, CommandLine: String; ProcessAttributes, ThreadAttributes: Cardinal;
  InheritHandles, CreationFlags, Environment: Cardinal; CurrentDirectory: String;
  var StartupInfo: TStartupInfoEx; var ProcessInfo: TProcessInformation): Cardinal;
  external 'CreateProcessW@kernel32.dll stdcall';
function InitializeProcThreadAttributeList(List, Count, Flags: Cardinal; var Size: Cardinal): Cardinal;
  external 'InitializeProcThreadAttributeList@kernel32.dll stdcall';
function UpdateProcThreadAttribute(List, Flags, Attribute, Value, Size, PreviousValue, ReturnSize: Cardinal): Cardinal;
  external 'UpdateProcThreadAttribute@kernel32.dll stdcall';
procedure DeleteProcThreadAttributeList(List: Cardinal);
  external 'DeleteProcThreadAttributeList@kernel32.dll stdcall';
function LocalAlloc(Flags, Size: Cardinal): Cardinal;
  external 'LocalAlloc@kernel32.dll stdcall';
function LocalFree(Memory: Cardinal): Cardinal;
  external 'LocalFree@kernel32.dll stdcall';
procedure CopyHandle(Destination: Cardinal; var Handle: Cardinal; Size: Cardinal);
  external 'RtlMoveMemory@kernel32.dll stdcall';
function WaitForSingleObject(Handle, Milliseconds: Cardinal): Cardinal;
  external 'WaitForSingleObject@kernel32.dll stdcall';
function TerminateProcess(Process, ExitCode: Cardinal): Cardinal;
  external 'TerminateProcess@kernel32.dll stdcall';
function GetExitCodeProcess(Process: Cardinal; var ExitCode: Cardinal): Cardinal;
  external 'GetExitCodeProcess@kernel32.dll stdcall';
function CloseHandle(Handle: Cardinal): Cardinal;
  external 'CloseHandle@kernel32.dll stdcall';
function MoveFileExW(Existing, New: String; Flags: Cardinal): Cardinal;
  external 'MoveFileExW@kernel32.dll stdcall';

var
  Outcome: Integer;

// Starts ProgramPath with no arguments and its standard output on Output,
// and hands it no other handle of the installer: only the handles in the
// list are inherited. The list keeps a pointer to the handles, which must
// stay where they are until the list is deleted, so they are copied into
// memory of their own. Returns False with the cause in Error.
function StartWithOnlyItsOutput(ProgramPath: String; Output: Cardinal; var Process: TProcessInformation;
  var Error: Cardinal): Boolean;
var
  Startup: TStartupInfoEx;
  Size, Handles: Cardinal;
begin
  Result := False;
  Size := 0;
  if (InitializeProcThreadAttributeList(0, 1, 0, Size) = 0) and (DLLGetLastError <> ERROR_INSUFFICIENT_BUFFER) then begin
    Error := DLLGetLastError;
    Exit;
  end;
  Startup.lpAttributeList := LocalAlloc(LPTR, Size);
  Handles := LocalAlloc(LPTR, 4);
  if (Startup.lpAttributeList = 0) or (Handles = 0) then
    Error := DLLGetLastError
  else if InitializeProcThreadAttributeList(Startup.lpAttributeList, 1, 0, Size) = 0 then
    Error := DLLGetLastError
  else begin
    CopyHandle(Handles, Output, 4);
    if UpdateProcThreadAttribute(Startup.lpAttributeList, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, Handles, 4, 0, 0) = 0
    then
      Error := DLLGetLastError
    else begin
      Startup.cb := 72;
      Startup.dwFlags := STARTF_USESTDHANDLES;
      Startup.hStdOutput := Output;
      // The quoted path is the whole command line: no arguments. The
      // program has no console, so it needs no CREATE_NO_WINDOW.
      Result := CreateProcessW(ProgramPath, '"' + ProgramPath + '"', 0, 0, 1,
        EXTENDED_STARTUPINFO_PRESENT, 0, ExtractFileDir(ProgramPath), Startup, Process) <> 0;
      if not Result then
        Error := DLLGetLastError;
    end;
    DeleteProcThreadAttributeList(Startup.lpAttributeList);
  end;
  if Handles <> 0 then
    LocalFree(Handles);
  if Startup.lpAttributeList <> 0 then
    LocalFree(Startup.lpAttributeList);
end;

// Runs ProgramPath with no arguments, its standard output into OutputFile, and
// waits at most TimeLimitMs. Returns its exit status in ExitCode and True,
// or False with Outcome set: 13 if it could not be started (the cause in
// Error), 12 if it gave no answer in time, 16 if the wait failed; it has
// been ended and has ended then.
function RunWithTimeLimit(ProgramPath, OutputFile: String; TimeLimitMs: Cardinal;
  var ExitCode: Cardinal; var Outcome: Integer; var Error: Cardinal): Boolean;
var
  Security: TSecurityAttributes;
  Process: TProcessInformation;
  Output, Waited: Cardinal;
  Started: Boolean;
begin
  Result := False;
  Outcome := 13;
  // The child inherits this handle as its standard output; a handle in the
  // list must be inheritable.
  Security.nLength := 12;
  Security.lpSecurityDescriptor := 0;
  Security.bInheritHandle := 1;
  Output := CreateFileW(OutputFile, GENERIC_WRITE, FILE_SHARE_READ, Security, CREATE_ALWAYS,
    FILE_ATTRIBUTE_NORMAL, 0);
  if Output = INVALID_HANDLE_VALUE then begin
    Error := DLLGetLastError;
    Exit;
  end;
  Started := StartWithOnlyItsOutput(ProgramPath, Output, Process, Error);
  // The child holds its own copy; the file is complete once it has ended.
  CloseHandle(Output);
  if not Started then
    Exit;
  Waited := WaitForSingleObject(Process.hProcess, TimeLimitMs);
  if Waited = WAIT_OBJECT_0 then
    Result := GetExitCodeProcess(Process.hProcess, ExitCode) <> 0;
  if not Result then begin
    if Waited = WAIT_TIMEOUT then
      Outcome := 12
    else begin
      Error := DLLGetLastError;
      Outcome := 16;
    end;
    // Ended, the program leaves nothing open in {tmp}, which Inno Setup then
    // deletes.
    // One that cannot be ended would be waited for forever.
    if TerminateProcess(Process.hProcess, LogonSidEndedExitCode) <> 0 then
      WaitForSingleObject(Process.hProcess, INFINITE);
  end;
  CloseHandle(Process.hThread);
  CloseHandle(Process.hProcess);
end;

// One of a logon SID's two numbers as the system writes it: decimal, no
// leading zero (0 itself is one digit), at most 32 bits.
function IsSubAuthority(Text: String): Boolean;
var
  I: Integer;
begin
  Result := (Length(Text) >= 1) and (Length(Text) <= 10) and ((Text[1] <> '0') or (Length(Text) = 1));
  for I := 1 to Length(Text) do
    if (Text[I] < '0') or (Text[I] > '9') then
      Result := False;
  if Result and (Length(Text) = 10) then
    Result := Text <= '4294967295';
end;

// A usable report is exactly S-1-5-5-X-Y and one NUL, nothing after it: the
// form of a logon SID and no other. Bootstraps put the SID into security
// descriptors (SDDL), where any other SID (S-1-1-0 is Everyone) grants what
// it should not, and where text past the SID ("S-1-5-5-0-0)(A;;GA;;;WD)")
// adds entries of its own.
function ParseReport(Report: AnsiString; var Sid: String): Boolean;
var
  Text, Numbers: String;
  Dash: Integer;
begin
  Result := False;
  if (Length(Report) = 0) or (Pos(#0, Report) <> Length(Report)) then
    Exit;
  Text := Copy(Report, 1, Length(Report) - 1);
  if Copy(Text, 1, 8) <> 'S-1-5-5-' then
    Exit;
  Numbers := Copy(Text, 9, Length(Text));
  Dash := Pos('-', Numbers);
  if (Dash = 0) or not IsSubAuthority(Copy(Numbers, 1, Dash - 1)) or
    not IsSubAuthority(Copy(Numbers, Dash + 1, Length(Numbers))) then
    Exit;
  Sid := Text;
  Result := True;
end;

// Writes Sid to Path: to a new file first, which is moved over the old one
// only once it is complete, so the file holds either the new SID or what it
// held before.
function WriteSid(Path, Sid: String): Boolean;
var
  NewPath: String;
begin
  NewPath := Path + '.new';
  // SaveStringToFile is Inno Setup's own: it leaves no error to read.
  Result := SaveStringToFile(NewPath, Sid, False);
  if not Result then
    Log('cannot write ' + NewPath)
  else begin
    Result := MoveFileExW(NewPath, Path, MOVEFILE_REPLACE_EXISTING or MOVEFILE_WRITE_THROUGH) <> 0;
    if not Result then
      Log('cannot put ' + NewPath + ' in place of ' + Path + ': ' + SysErrorMessage(DLLGetLastError));
  end;
  if not Result then
    DeleteFile(NewPath);
end;

procedure LearnLogonSid();
var
  ProgramPath, OutputFile, Sid: String;
  Report: AnsiString;
  ExitCode, Error: Cardinal;
  Size: Integer;
begin
  // Until the SID has been passed on, the outcome is a failure: should
  // anything below raise an exception, the installer does not report success.
  Outcome := 13;
  ExtractTemporaryFile('logonsid.exe');
  ProgramPath := ExpandConstant('{tmp}\logonsid.exe');
  OutputFile := ExpandConstant('{tmp}\logonsid-report');
  if not RunWithTimeLimit(ProgramPath, OutputFile, LogonSidTimeLimitMs, ExitCode, Outcome, Error) then begin
    if Outcome = 12 then
      // Its box was waiting for someone who is not there.
      Log('logonsid.exe gave no answer in time')
    else
      Log('logonsid.exe could not be started or watched: ' + SysErrorMessage(Error));
    Exit;
  end;
  if ExitCode = 1 then begin
    // It has shown the user why in its own box, wherever one could be seen;
    // nothing was written.
    Log('logonsid.exe found no logon SID');
    Outcome := 11;
    Exit;
  end;
  if ExitCode <> 0 then begin
    // Not a status the program gives: it crashed, was stopped after a stack
    // overrun or an abort, or was ended from outside. Nobody has been told.
    Log('logonsid.exe did not finish: exit status ' + Format('0x%.8x', [ExitCode]));
    Outcome := 14;
    Exit;
  end;
  // Exit 0 is not yet a SID: the write may have failed. A file that
  // something the program started still holds for writing cannot be opened
  // here, and more may come: no usable report either.
  if not FileSize(OutputFile, Size) or (Size > LogonSidReadBound) or
    not LoadStringFromFile(OutputFile, Report) or not ParseReport(Report, Sid) then begin
    Log('logonsid.exe gave no usable report');
    Outcome := 13;
    Exit;
  end;
  // Pass it on: here, a file in the installation folder.
  Log('Logon SID: ' + Sid);
  if WriteSid(ExpandConstant('{app}\logon-sid.txt'), Sid) then
    Outcome := 0
  else
    Outcome := 15;
end;

procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssPostInstall then
    LearnLogonSid();
end;

function GetCustomSetupExitCode(): Integer;
begin
  Result := Outcome;
end;
