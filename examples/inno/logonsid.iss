; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; How an Inno Setup installer learns the logon SID of its session with
; LogonSid.isi, and passes it on.
;
; Build:  ISCC /DLOGONSID=C:\full\path\to\logonsid.exe /OC:\output\folder logonsid.iss
;         (from the release's folders as they are, or with
;         /DLOGONSID_NOTICES=C:\path\to\NOTICES)
; Run:    logonsid-example.exe /VERYSILENT /SUPPRESSMSGBOXES /DIR=C:\path\to\folder
;         (the SID goes into logon-sid.txt in that folder, and the release's
;         NOTICES beside it)
;
; The installer ends with LogonSid.isi's status, or 15 (the example's own)
; when the SID could not be written. docs/integration.md lists them.

#ifndef LOGONSID
  #error Pass the path of logonsid.exe: ISCC /DLOGONSID=...
#endif
; The notices of others' code that logonsid.exe holds, which go with every
; copy of it: the release keeps them two folders above this one.
#ifndef LOGONSID_NOTICES
  #define LOGONSID_NOTICES AddBackslash(SourcePath) + "..\..\NOTICES"
#endif
; ISCC /DLOGONSID_TIME_LIMIT_MS=... sets another limit than LogonSid.isi's.
#include "LogonSid.isi"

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
; Installed beside what the example writes, into no folder it would refuse.
Source: "{#LOGONSID_NOTICES}"; DestDir: "{app}"; DestName: "NOTICES"; Check: IsPlainAppFolder

[Code]
const
  // The SID was learnt but could not be written, an old file could not be
  // removed, or the installation folder is no folder or a link to one;
  // logon-sid.txt is as it was.
  ExampleStatusNotWritten = 15;
  GENERIC_WRITE = $40000000;
  CREATE_NEW = 1;
  FILE_FLAG_OPEN_REPARSE_POINT = $200000;
  INVALID_HANDLE_VALUE = $FFFFFFFF;
  MOVEFILE_WRITE_THROUGH = 8;
  ERROR_FILE_NOT_FOUND = 2;
  ERROR_PATH_NOT_FOUND = 3;
  BCRYPT_USE_SYSTEM_PREFERRED_RNG = 2;
  INVALID_FILE_ATTRIBUTES = $FFFFFFFF;

function CreateFileW(FileName: String; Access, ShareMode, Security, Disposition, Attributes,
  Template: Cardinal): Cardinal;
  external 'CreateFileW@kernel32.dll stdcall';
function WriteFile(FileHandle: Cardinal; Buffer: AnsiString; Size: Cardinal; var Written: Cardinal;
  Overlapped: Cardinal): Cardinal;
  external 'WriteFile@kernel32.dll stdcall';
function FlushFileBuffers(FileHandle: Cardinal): Cardinal;
  external 'FlushFileBuffers@kernel32.dll stdcall';
function CloseHandle(Handle: Cardinal): Cardinal;
  external 'CloseHandle@kernel32.dll stdcall';
function MoveFileExW(Existing, New: String; Flags: Cardinal): Cardinal;
  external 'MoveFileExW@kernel32.dll stdcall';
function DeleteFileW(FileName: String): Cardinal;
  external 'DeleteFileW@kernel32.dll stdcall';
function GetFileAttributesW(FileName: String): Cardinal;
  external 'GetFileAttributesW@kernel32.dll stdcall';
function BCryptGenRandom(Algorithm: Cardinal; var Buffer: Int64; Size, Flags: Cardinal): Cardinal;
  external 'BCryptGenRandom@bcrypt.dll stdcall';

var
  Outcome: Integer;

// The installation folder the example writes into, as /DIR= named it, is a
// folder, and not a link to one (a symbolic link or a junction, which would
// send what is written there elsewhere).
function IsPlainAppFolder(): Boolean;
var
  Attributes: Cardinal;
begin
  Attributes := GetFileAttributesW(ExpandConstant('{app}'));
  Result := (Attributes <> INVALID_FILE_ATTRIBUTES) and ((Attributes and FILE_ATTRIBUTE_DIRECTORY) <> 0) and
    ((Attributes and FILE_ATTRIBUTE_REPARSE_POINT) = 0);
  if not Result then
    Log('not a folder, or a link to one: ' + ExpandConstant('{app}'));
end;

// Removes Path, so that no run that fails leaves a SID of an earlier logon
// session behind; True when none is left there.
function RemoveOldSid(Path: String): Boolean;
begin
  Result := (DeleteFileW(Path) <> 0) or (DLLGetLastError = ERROR_FILE_NOT_FOUND) or
    (DLLGetLastError = ERROR_PATH_NOT_FOUND);
  if not Result then
    Log('cannot remove ' + Path + ': ' + SysErrorMessage(DLLGetLastError));
end;

// Writes Sid to Path: first to a file of a random name made new (one that
// exists, a link planted under the name included, is never opened, and no
// reparse point is followed), written, flushed, closed, then moved into
// place.
function WriteSid(Path, Sid: String): Boolean;
var
  NewPath: String;
  Text: AnsiString;
  Random: Int64;
  NewFile, Written: Cardinal;
begin
  Result := False;
  if BCryptGenRandom(0, Random, 8, BCRYPT_USE_SYSTEM_PREFERRED_RNG) <> 0 then begin
    Log('no random name');
    Exit;
  end;
  NewPath := Path + '.' + Format('%.16x', [Random]) + '.new';
  NewFile := CreateFileW(NewPath, GENERIC_WRITE, 0, 0, CREATE_NEW,
    FILE_FLAG_OPEN_REPARSE_POINT, 0);
  if NewFile = INVALID_HANDLE_VALUE then begin
    Log('cannot make ' + NewPath + ': ' + SysErrorMessage(DLLGetLastError));
    Exit;
  end;
  Text := Sid;
  Result := (WriteFile(NewFile, Text, Length(Text), Written, 0) <> 0) and (Written = Length(Text)) and
    (FlushFileBuffers(NewFile) <> 0);
  if not Result then
    Log('cannot write ' + NewPath + ': ' + SysErrorMessage(DLLGetLastError));
  if (CloseHandle(NewFile) = 0) and Result then begin
    Log('cannot close ' + NewPath + ': ' + SysErrorMessage(DLLGetLastError));
    Result := False;
  end;
  // No replacing: the old file was removed, and one that is there now is
  // not this installer's.
  if Result then begin
    Result := MoveFileExW(NewPath, Path, MOVEFILE_WRITE_THROUGH) <> 0;
    if not Result then
      Log('cannot put ' + NewPath + ' in place of ' + Path + ': ' + SysErrorMessage(DLLGetLastError));
  end;
  if not Result then
    DeleteFileW(NewPath);
end;

procedure PassOnLogonSid();
var
  Path, Sid: String;
begin
  // Until the SID has been passed on, the outcome is a failure: should
  // anything below raise an exception, the installer does not report
  // success.
  Outcome := ExampleStatusNotWritten;
  Path := ExpandConstant('{app}\logon-sid.txt');
  if not IsPlainAppFolder() or not RemoveOldSid(Path) then
    // The installer could not pass a SID on anyway: the program is not run.
    Exit;
  Outcome := LogonSidNoReport;
  ExtractTemporaryFile('logonsid.exe');
  Outcome := LogonSid(ExpandConstant('{tmp}\logonsid.exe'), Sid);
  Log('LogonSid: status ' + IntToStr(Outcome));
  if Outcome = LogonSidLearnt then begin
    // Pass it on: here, a file in the installation folder.
    Log('Logon SID: ' + Sid);
    if not WriteSid(Path, Sid) then
      Outcome := ExampleStatusNotWritten;
  end;
end;

procedure CurStepChanged(CurStep: TSetupStep);
begin
  if CurStep = ssPostInstall then
    PassOnLogonSid();
end;

function GetCustomSetupExitCode(): Integer;
begin
  Result := Outcome;
end;
