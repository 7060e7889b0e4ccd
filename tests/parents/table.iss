; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: Zlib
; An installer that runs LogonSid.isi once for each case of cases.txt beside
; it, on the program it carries, and writes what it gave to results.txt, as
; table.nsi does for LogonSid.nsh (the same files, line for line): one line
; a case, "STATUS<tab>MILLISECONDS<tab>SID<tab>DLLGetLastError after it".
; A case's line sets the program's environment: NAME=VALUE pairs, a tab
; between them; every name of the list below that it leaves out is unset.
; CASE_PROGRAM, when set, is the path the library is given in place of the
; program's; the current folder is then cwd beside the installer.
; CASE_PLANTED names a file that the case links, before the call, under the
; name of the library's first report file, as someone might plant it there.
; CASE_CLICK, when set, has a click on a button of the wizard's waiting in
; the queue as the call starts: one the library took during the call, which
; would run the script's code then, is noted after the SID.
; Started without /SILENT, it presses Next itself, and its wizard runs the
; cases in view. Built with /DUNINSTALLER, it installs the program and an
; uninstaller into the folder it is given, and the uninstaller runs the
; cases of cases.txt there (and its cwd) instead.
; Build:  ISCC /DLOGONSID_PROGRAM=... [/DLOGONSID_TIME_LIMIT_MS=...] [/DUNINSTALLER] table.iss

[Setup]
AppName=LogonSid.isi cases
AppVersion=1.0
DefaultDirName={tmp}\cases
PrivilegesRequired=lowest
DisableProgramGroupPage=yes
#ifdef UNINSTALLER
Uninstallable=yes
#else
Uninstallable=no
CreateAppDir=no
#endif

[Files]
#ifdef UNINSTALLER
Source: "{#LOGONSID_PROGRAM}"; DestDir: "{app}"; DestName: "program.exe"
#else
Source: "{#LOGONSID_PROGRAM}"; DestName: "program.exe"; Flags: dontcopy
#endif

[Code]
// Names a script may well have of its own, each of which LogonSid.isi once
// took for a local or a parameter ("Duplicate identifier"); it is included
// among them, in [Code], as an author may include it.
const
  Path = 1;
  Output = 2;
  Job = 3;
  Size = 4;
  Started = 5;
  Report = 6;
  Security = 7;
  Reader = 8;
  Sid = 9;
  ProgramPath = 10;

function Process(): Integer;
begin
  Result := 0;
end;

#include "..\..\examples\inno\LogonSid.isi"

const
  CaseNames = 'CASE_PROGRAM CASE_PLANTED STAND_IN_REPORT STAND_IN_EXIT STAND_IN_HANG STAND_IN_HOLD_MS ' +
    'STAND_IN_LEAVE_MS STAND_IN_HOLD_MARK DOUBLE_ASSIGN_DELAY_MS DOUBLE_KILLS DOUBLE_LATE_KILL_MS CASE_CLICK ';
  // The name LogonSid.isi tries first for its report.
  FirstReportName = 'logonsid-report-1';
  BmClick = $F5;

function SetEnvironmentVariableW(Name, Value: String): Cardinal;
  external 'SetEnvironmentVariableW@kernel32.dll stdcall';
function UnsetEnvironmentVariableW(Name: String; Value: Cardinal): Cardinal;
  external 'SetEnvironmentVariableW@kernel32.dll stdcall';
function GetTickCount(): Cardinal;
  external 'GetTickCount@kernel32.dll stdcall';
function CreateHardLinkW(Link, Existing: String; Security: Cardinal): Cardinal;
  external 'CreateHardLinkW@kernel32.dll stdcall';

var
  Failed: Boolean;
  // The call under way, and whether a click came during it.
  Calling, ClickedDuringCall: Boolean;
  Clickable: TNewButton;

procedure NoteClick(Sender: TObject);
begin
  if Calling then
    ClickedDuringCall := True;
end;

// A click on a button of the wizard's, queued as a person's would be.
procedure QueueClick();
begin
  if Clickable = nil then begin
    Clickable := TNewButton.Create(WizardForm);
    Clickable.Parent := WizardForm;
    Clickable.OnClick := @NoteClick;
  end;
  PostMessage(Clickable.Handle, BmClick, 0, 0);
end;

procedure SetCase(Line: String);
var
  Names, Pair: String;
  Space, Tab, Equals: Integer;
begin
  Names := CaseNames;
  while Names <> '' do begin
    Space := Pos(' ', Names);
    UnsetEnvironmentVariableW(Copy(Names, 1, Space - 1), 0);
    Delete(Names, 1, Space);
  end;
  while Line <> '' do begin
    Tab := Pos(#9, Line);
    if Tab = 0 then
      Tab := Length(Line) + 1;
    Pair := Copy(Line, 1, Tab - 1);
    Delete(Line, 1, Tab);
    Equals := Pos('=', Pair);
    SetEnvironmentVariableW(Copy(Pair, 1, Equals - 1), Copy(Pair, Equals + 1, Length(Pair)));
  end;
end;

// Runs the cases of Folder\cases.txt on Carried, the program, and writes
// Folder\results.txt.
procedure RunCases(Folder, Carried: String);
var
  Cases: TArrayOfString;
  Results: TArrayOfString;
  Learnt, Planted, Link, Given: String;
  Found: TFindRec;
  I, Status: Integer;
  Began, Took, Error: Cardinal;
begin
  if not LoadStringsFromFile(Folder + '\cases.txt', Cases) then begin
    Failed := True;
    Exit;
  end;
  Link := ExpandConstant('{tmp}\') + FirstReportName;
  SetArrayLength(Results, GetArrayLength(Cases));
  for I := 0 to GetArrayLength(Cases) - 1 do begin
    SetCase(Cases[I]);
    Planted := GetEnv('CASE_PLANTED');
    if (Planted <> '') and (CreateHardLinkW(Link, Planted, 0) = 0) then
      Failed := True;
    Given := GetEnv('CASE_PROGRAM');
    if Given = '' then
      Given := Carried
    else if not SetCurrentDir(Folder + '\cwd') then
      Failed := True;
    if GetEnv('CASE_CLICK') <> '' then
      QueueClick();
    ClickedDuringCall := False;
    Calling := True;
    Began := GetTickCount();
    Status := LogonSid(Given, Learnt);
    Error := DLLGetLastError;
    Took := GetTickCount() - Began;
    Calling := False;
    if ClickedDuringCall then
      Learnt := Learnt + ' (and a click taken during the call)';
    if Planted <> '' then
      DeleteFile(Link);
    // The library has deleted its report once the program, ended or not,
    // let go of it; but where the program could not be ended (16), it may
    // hold it still.
    if (Status <> LogonSidUnwatched) and FindFirst(ExpandConstant('{tmp}\logonsid-report-*'), Found) then begin
      FindClose(Found);
      Learnt := Learnt + ' (and a report file left in {tmp})';
    end;
    Results[I] := IntToStr(Status) + #9 + IntToStr(Took) + #9 + Learnt + #9 + IntToStr(Error);
  end;
  Failed := not SaveStringsToFile(Folder + '\results.txt', Results, False) or Failed;
end;

procedure CurPageChanged(CurPageID: Integer);
begin
  if not WizardSilent then
    PostMessage(WizardForm.NextButton.Handle, BmClick, 0, 0);
end;

#ifdef UNINSTALLER
procedure CurUninstallStepChanged(CurUninstallStep: TUninstallStep);
begin
  if CurUninstallStep = usUninstall then
    RunCases(ExpandConstant('{app}'), ExpandConstant('{app}\program.exe'));
end;
#else
procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssPostInstall then begin
    ExtractTemporaryFile('program.exe');
    RunCases(ExpandConstant('{src}'), ExpandConstant('{tmp}\program.exe'));
  end;
end;
#endif

function GetCustomSetupExitCode(): Integer;
begin
  if Failed then
    Result := 1
  else
    Result := 0;
end;
