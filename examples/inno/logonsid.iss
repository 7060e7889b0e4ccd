; How an Inno Setup installer learns the logon SID of its session from
; logonsid.exe, and passes it on.
;
; Build:  ISCC /DLOGONSID=C:\full\path\to\logonsid.exe /OC:\output\folder logonsid.iss
; Run:    logonsid-example.exe /VERYSILENT /SUPPRESSMSGBOXES /DIR=C:\path\to\folder
;         (the SID goes into logon-sid.txt in that folder)
;
; The installer ends with one of these statuses, so that whoever runs it can
; tell the outcomes apart:
;   0   the SID was learnt and written
;   11  logonsid.exe found no logon SID and has already told the user why
;   12  no answer within the time limit (its error box was left unanswered)
;   13  logonsid.exe could not be started, or its report is unusable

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
// call: its standard output goes to a file, and the wait has a limit.

const
  // logonsid.exe answers in well under a second, but when it finds no logon
  // SID its error box waits for the user to read it and press OK: the limit
  // is for a person, not for the program. Where no one can see a box (a
  // service, an unattended install) the program shows none and exits at
  // once, so the long limit costs nothing there.
  LogonSidTimeLimitMs = {#LOGONSID_TIME_LIMIT_MS};

  GENERIC_WRITE = $40000000;
  FILE_SHARE_READ = 1;
  CREATE_ALWAYS = 2;
  INVALID_HANDLE_VALUE = $FFFFFFFF;
  STARTF_USESTDHANDLES = $100;
  CREATE_NO_WINDOW = $08000000;
  WAIT_OBJECT_0 = 0;
  INFINITE = $FFFFFFFF;

type
  TSecurityAttributes = record
    nLength: Cardinal;
    lpSecurityDescriptor: Cardinal;
    bInheritHandle: Cardinal;
  end;
  TStartupInfo = record
    cb: Cardinal;
    lpReserved, lpDesktop, lpTitle: Cardinal;
    dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags: Cardinal;
    wShowWindow, cbReserved2: Word;
    lpReserved2: Cardinal;
    hStdInput, hStdOutput, hStdError: Cardinal;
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
  var StartupInfo: TStartupInfo; var ProcessInfo: TProcessInformation): Cardinal;
  external 'CreateProcessW@kernel32.dll stdcall';
function WaitForSingleObject(Handle, Milliseconds: Cardinal): Cardinal;
  external 'WaitForSingleObject@kernel32.dll stdcall';
function TerminateProcess(Process, ExitCode: Cardinal): Cardinal;
  external 'TerminateProcess@kernel32.dll stdcall';
function GetExitCodeProcess(Process: Cardinal; var ExitCode: Cardinal): Cardinal;
  external 'GetExitCodeProcess@kernel32.dll stdcall';
function CloseHandle(Handle: Cardinal): Cardinal;
  external 'CloseHandle@kernel32.dll stdcall';

var
  Outcome: Integer;

// Runs ProgramPath with no arguments, its standard output into OutputFile, and
// waits at most TimeLimitMs. Returns its exit status in ExitCode and True,
// or False if it could not be started or gave no answer in time (it is ended
// then, and TimedOut says so).
function RunWithTimeLimit(ProgramPath, OutputFile: String; TimeLimitMs: Cardinal;
  var ExitCode: Cardinal; var TimedOut: Boolean): Boolean;
var
  Security: TSecurityAttributes;
  Startup: TStartupInfo;
  Process: TProcessInformation;
  Output: Cardinal;
  Started: Boolean;
begin
  Result := False;
  TimedOut := False;
  // The child inherits this handle as its standard output.
  Security.nLength := 12;
  Security.lpSecurityDescriptor := 0;
  Security.bInheritHandle := 1;
  Output := CreateFileW(OutputFile, GENERIC_WRITE, FILE_SHARE_READ, Security, CREATE_ALWAYS,
    FILE_ATTRIBUTE_NORMAL, 0);
  if Output = INVALID_HANDLE_VALUE then
    Exit;
  Startup.cb := 68;
  Startup.dwFlags := STARTF_USESTDHANDLES;
  Startup.hStdOutput := Output;
  // The quoted path is the whole command line: no arguments.
  Started := CreateProcessW(ProgramPath, '"' + ProgramPath + '"', 0, 0, 1, CREATE_NO_WINDOW, 0,
    ExtractFileDir(ProgramPath), Startup, Process) <> 0;
  // The child holds its own copy; the file is complete once it has ended.
  CloseHandle(Output);
  if not Started then
    Exit;
  if WaitForSingleObject(Process.hProcess, TimeLimitMs) = WAIT_OBJECT_0 then
    Result := GetExitCodeProcess(Process.hProcess, ExitCode) <> 0
  else begin
    TimedOut := True;
    TerminateProcess(Process.hProcess, 1);
    WaitForSingleObject(Process.hProcess, INFINITE);
  end;
  CloseHandle(Process.hThread);
  CloseHandle(Process.hProcess);
end;

// The report is the SID's text and one NUL, nothing else: the text up to
// the NUL is the SID. A logon SID's text starts with S-1-5-5-.
function ParseReport(Report: AnsiString; var Sid: String): Boolean;
var
  Nul: Integer;
begin
  Nul := Pos(#0, Report);
  Result := (Nul = Length(Report)) and (Copy(Report, 1, 8) = 'S-1-5-5-');
  if Result then
    Sid := Copy(Report, 1, Nul - 1);
end;

procedure LearnLogonSid();
var
  ProgramPath, OutputFile, Sid: String;
  Report: AnsiString;
  ExitCode: Cardinal;
  TimedOut: Boolean;
begin
  // Until the SID has been passed on, the outcome is a failure: should
  // anything below raise an exception, the installer does not report success.
  Outcome := 13;
  ExtractTemporaryFile('logonsid.exe');
  ProgramPath := ExpandConstant('{tmp}\logonsid.exe');
  OutputFile := ExpandConstant('{tmp}\logonsid-report');
  if not RunWithTimeLimit(ProgramPath, OutputFile, LogonSidTimeLimitMs, ExitCode, TimedOut) then begin
    if TimedOut then begin
      // Its box was waiting for someone who is not there; it has been ended.
      Log('logonsid.exe gave no answer in time');
      Outcome := 12;
    end else begin
      Log('logonsid.exe could not be started: ' + SysErrorMessage(DLLGetLastError));
      Outcome := 13;
    end;
    Exit;
  end;
  if ExitCode = 1 then begin
    // It has shown the user why in its own box; nothing was written.
    Log('logonsid.exe found no logon SID');
    Outcome := 11;
    Exit;
  end;
  // Exit 0 is not yet a SID: the write may have failed.
  if (ExitCode <> 0) or not LoadStringFromFile(OutputFile, Report) or not ParseReport(Report, Sid) then begin
    Log('logonsid.exe gave no usable report, exit status ' + IntToStr(ExitCode));
    Outcome := 13;
    Exit;
  end;
  // Pass it on: here, a file in the installation folder.
  Log('Logon SID: ' + Sid);
  if SaveStringToFile(ExpandConstant('{app}\logon-sid.txt'), Sid, False) then
    Outcome := 0;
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
