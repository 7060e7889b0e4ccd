; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: Zlib
; An installer that runs LogonSid.isi once for each case of cases.txt beside
; it, on the program it carries, and writes what it gave to results.txt, as
; table.nsi does for LogonSid.nsh (the same files, line for line).
; Build:  ISCC /DLOGONSID_PROGRAM=... [/DLOGONSID_TIME_LIMIT_MS=...] table.iss

#include "..\..\examples\inno\LogonSid.isi"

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
const
  CaseNames = 'STAND_IN_REPORT STAND_IN_EXIT STAND_IN_HANG STAND_IN_HOLD_MS STAND_IN_LEAVE_MS STAND_IN_HOLD_MARK ';

function SetEnvironmentVariableW(Name, Value: String): Cardinal;
  external 'SetEnvironmentVariableW@kernel32.dll stdcall';
function UnsetEnvironmentVariableW(Name: String; Value: Cardinal): Cardinal;
  external 'SetEnvironmentVariableW@kernel32.dll stdcall';
function GetTickCount(): Cardinal;
  external 'GetTickCount@kernel32.dll stdcall';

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

procedure RunCases();
var
  Cases: TArrayOfString;
  Results: TArrayOfString;
  Sid: String;
  I, Status: Integer;
  Started: Cardinal;
begin
  ExtractTemporaryFile('program.exe');
  if not LoadStringsFromFile(ExpandConstant('{src}\cases.txt'), Cases) then begin
    Failed := True;
    Exit;
  end;
  SetArrayLength(Results, GetArrayLength(Cases));
  for I := 0 to GetArrayLength(Cases) - 1 do begin
    SetCase(Cases[I]);
    Started := GetTickCount();
    Status := LogonSid(ExpandConstant('{tmp}\program.exe'), Sid);
    Results[I] := IntToStr(Status) + #9 + IntToStr(GetTickCount() - Started) + #9 + Sid;
  end;
  Failed := not SaveStringsToFile(ExpandConstant('{src}\results.txt'), Results, False);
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
