; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: Zlib
; An installer that runs LogonSid.isi once for each case of cases.txt beside
; it, on the program it carries, and writes what it gave to results.txt, as
; table.nsi does for LogonSid.nsh (the same files, line for line), each
; status with DLLGetLastError after the call, as STATUS:ERROR. Started without /SILENT
; it presses Next itself, so its wizard runs the cases in view.
; A case sets the stand-in's variables, and two of its own:
;   TABLE_PATH     the form of the program's path the library is given, with
;                  {tmp}, where the program is, as the current folder: name
;                  (a name alone), dot (.\), dotdot (..\), drive (X:name),
;                  root (\folder\name), slashes (X:/.../name); by default
;                  the full path
;   TABLE_PLANTED  a file that the case links, before the call, under the
;                  name of the library's first report file, as someone else
;                  might plant it there
; Build:  ISCC /DLOGONSID_PROGRAM=... [/DLOGONSID_TIME_LIMIT_MS=...] table.iss

[Setup]
AppName=LogonSid.isi cases
AppVersion=1.0
DefaultDirName={tmp}\cases
PrivilegesRequired=lowest
Uninstallable=no
DisableProgramGroupPage=yes
CreateAppDir=no

[Files]
Source: "{#LOGONSID_PROGRAM}"; DestName: "program.exe"; Flags: dontcopy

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
  CaseNames = 'STAND_IN_REPORT STAND_IN_EXIT STAND_IN_HANG STAND_IN_HOLD_MS STAND_IN_LEAVE_MS STAND_IN_HOLD_MARK ' +
    'TABLE_PATH TABLE_PLANTED ';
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

// The program's path in the form TABLE_PATH names.
function ProgramIn(Form: String): String;
var
  Folder: String;
begin
  Folder := ExpandConstant('{tmp}');
  if Form = 'name' then
    Result := 'program.exe'
  else if Form = 'dot' then
    Result := '.\program.exe'
  else if Form = 'dotdot' then
    Result := '..\' + ExtractFileName(Folder) + '\program.exe'
  else if Form = 'drive' then
    Result := Copy(Folder, 1, 2) + 'program.exe'
  else if Form = 'root' then
    Result := Copy(Folder, 3, Length(Folder)) + '\program.exe'
  else begin
    Result := Folder + '\program.exe';
    if Form = 'slashes' then
      StringChangeEx(Result, '\', '/', True);
  end;
end;

procedure RunCases();
var
  Cases: TArrayOfString;
  Results: TArrayOfString;
  Learnt, Planted, Link: String;
  Found: TFindRec;
  I, Status: Integer;
  Began, Error: Cardinal;
begin
  ExtractTemporaryFile('program.exe');
  if not LoadStringsFromFile(ExpandConstant('{src}\cases.txt'), Cases) or
    not SetCurrentDir(ExpandConstant('{tmp}')) then begin
    Failed := True;
    Exit;
  end;
  Link := ExpandConstant('{tmp}\') + FirstReportName;
  SetArrayLength(Results, GetArrayLength(Cases));
  for I := 0 to GetArrayLength(Cases) - 1 do begin
    SetCase(Cases[I]);
    Planted := GetEnv('TABLE_PLANTED');
    if (Planted <> '') and (CreateHardLinkW(Link, Planted, 0) = 0) then
      Failed := True;
    Began := GetTickCount();
    Status := LogonSid(ProgramIn(GetEnv('TABLE_PATH')), Learnt);
    Error := DLLGetLastError;
    Results[I] := IntToStr(Status) + ':' + IntToStr(Error) + #9 + IntToStr(GetTickCount() - Began) + #9 + Learnt;
    if Planted <> '' then
      DeleteFile(Link);
    // Whatever the case, the library has deleted its report once the
    // program, ended or not, let go of it.
    if FindFirst(ExpandConstant('{tmp}\logonsid-report-*'), Found) then begin
      FindClose(Found);
      Results[I] := Results[I] + ' (and a report file left in {tmp})';
    end;
  end;
  Failed := not SaveStringsToFile(ExpandConstant('{src}\results.txt'), Results, False) or Failed;
end;

procedure CurPageChanged(CurPageID: Integer);
begin
  if not WizardSilent then
    PostMessage(WizardForm.NextButton.Handle, BmClick, 0, 0);
end;

procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssPostInstall then
    RunCases();
end;

function GetCustomSetupExitCode(): Integer;
begin
  if Failed then
    Result := 1
  else
    Result := 0;
end;
