; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; How an NSIS installer learns the logon SID of its session with
; LogonSid.nsh, and passes it on.
;
; Build:  makensis -DLOGONSID_PROGRAM=path\to\logonsid.exe -DOUTFILE=setup.exe logonsid.nsi
;         (the release's x86\logonsid.exe; the release's NOTICES is taken
;         from two folders up, where the release keeps it, unless
;         -DLOGONSID_NOTICES=... names it; add -X"Target amd64-unicode" for
;         a 64-bit installer)
; Run:    setup.exe [/S] /D=C:\path\to\folder
;         (the SID goes into logon-sid.txt in that folder; with /S, silent,
;         and the program shows no box)
;
; The installer ends with LogonSid.nsh's status, or 15 (the example's own)
; when the SID could not be written. docs/integration.md lists them.

Unicode true
Name "Logon SID example"
OutFile "${OUTFILE}"
RequestExecutionLevel user
; No default folder: /D= gives it. NSIS replaces a /D= that names a file
; with the default, and there is none to write into by mistake.
AutoCloseWindow true
Page instfiles

!ifndef LOGONSID_NOTICES
  !define LOGONSID_NOTICES "${__FILEDIR__}\..\..\NOTICES"
!endif

!addincludedir "${__FILEDIR__}"
!include LogicLib.nsh
!include "LogonSid.nsh"

; No folder of its own was given, the SID was learnt but could not be
; written, or an old file could not be removed; logon-sid.txt is as it was.
!define EXAMPLE_STATUS_NOT_WRITTEN 15
!define FILE_SHARE_NONE 0
!define GENERIC_WRITE 0x40000000
!define CREATE_NEW 1
!define FILE_ATTRIBUTE_DIRECTORY 0x10
!define FILE_ATTRIBUTE_NORMAL 0x80
!define FILE_ATTRIBUTE_REPARSE_POINT 0x400
!define INVALID_FILE_ATTRIBUTES -1
!define FILE_FLAG_OPEN_REPARSE_POINT 0x200000
!define MOVEFILE_WRITE_THROUGH 8
!define ERROR_FILE_NOT_FOUND 2
!define ERROR_PATH_NOT_FOUND 3
!define BCRYPT_USE_SYSTEM_PREFERRED_RNG 2

Function .onInit
  ${LogonSidPluginsDir}
FunctionEnd

; Makes $INSTDIR, and pushes 1 when it is a folder and no link (a symbolic
; link, a junction or another reparse point) that would take what the
; installer writes elsewhere.
Function MakeFolder
  ${If} $INSTDIR == ""
    DetailPrint "no folder given (/D=)"
    Push 0
    Return
  ${EndIf}
  ClearErrors
  CreateDirectory "$INSTDIR"
  System::Call 'kernel32::GetFileAttributesW(w "$INSTDIR") i .r0 ?e'
  Pop $1
  ${If} ${Errors}
  ${OrIf} $0 = ${INVALID_FILE_ATTRIBUTES}
    DetailPrint "cannot make $INSTDIR: error $1"
    Push 0
    Return
  ${EndIf}
  IntOp $1 $0 & ${FILE_ATTRIBUTE_DIRECTORY}
  IntOp $2 $0 & ${FILE_ATTRIBUTE_REPARSE_POINT}
  ${If} $1 = 0
  ${OrIf} $2 <> 0
    DetailPrint "$INSTDIR is not a folder of its own: attributes $0"
    Push 0
  ${Else}
    Push 1
  ${EndIf}
FunctionEnd

; Removes $INSTDIR\logon-sid.txt, so that no run that fails leaves a SID of
; an earlier logon session behind. Pushes 1 when none is left there.
Function RemoveOldSid
  System::Call 'kernel32::DeleteFileW(w "$INSTDIR\logon-sid.txt") i .r0 ?e'
  Pop $1
  ${If} $0 <> 0
  ${OrIf} $1 = ${ERROR_FILE_NOT_FOUND}
  ${OrIf} $1 = ${ERROR_PATH_NOT_FOUND}
    Push 1
  ${Else}
    DetailPrint "cannot remove $INSTDIR\logon-sid.txt: error $1"
    Push 0
  ${EndIf}
FunctionEnd

; Writes $R1 to $INSTDIR\logon-sid.txt: first to a file of a random name
; made new (one that exists, a link planted under the name included, is never
; opened, and no reparse point is followed), written, flushed, closed, then
; moved into place. Pushes 1 when written, else 0.
Function WriteSid
  StrCpy $1 "$INSTDIR\logon-sid.txt"
  System::Call 'bcrypt::BCryptGenRandom(p 0, *l .r0, i 8, i ${BCRYPT_USE_SYSTEM_PREFERRED_RNG}) i .r3'
  ${If} $3 <> 0
    DetailPrint "no random name: status $3"
    Push 0
    Return
  ${EndIf}
  System::Int64Op $0 & 0xFFFFFFFF
  Pop $3
  System::Int64Op $0 >>> 32
  Pop $4
  IntFmt $3 "%08x" $3
  IntFmt $4 "%08x" $4
  StrCpy $2 "$1.$4$3.new"
  System::Call 'kernel32::CreateFileW(w r2, i ${GENERIC_WRITE}, i ${FILE_SHARE_NONE}, p 0, i ${CREATE_NEW}, i ${FILE_ATTRIBUTE_NORMAL}|${FILE_FLAG_OPEN_REPARSE_POINT}, p 0) p .r3 ?e'
  Pop $9
  ${If} $3 = -1
    DetailPrint "cannot make $2: error $9"
    Push 0
    Return
  ${EndIf}
  StrLen $4 $R1
  System::Call 'kernel32::WriteFile(p r3, m R1, i r4, *i 0 r5, p 0) i .r6 ?e'
  Pop $9
  ${If} $6 = 0
  ${OrIf} $5 <> $4
    DetailPrint "cannot write $2: error $9"
    StrCpy $6 0
  ${Else}
    System::Call 'kernel32::FlushFileBuffers(p r3) i .r6 ?e'
    Pop $9
    ${If} $6 = 0
      DetailPrint "cannot flush $2: error $9"
    ${EndIf}
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p r3) i .r7 ?e'
  Pop $9
  ${If} $6 <> 0
  ${AndIf} $7 = 0
    DetailPrint "cannot close $2: error $9"
    StrCpy $6 0
  ${EndIf}
  ${If} $6 <> 0
    ; No replacing: the old file was removed, and one that is there now is
    ; not this installer's.
    System::Call 'kernel32::MoveFileExW(w r2, w r1, i ${MOVEFILE_WRITE_THROUGH}) i .r6 ?e'
    Pop $9
    ${If} $6 = 0
      DetailPrint "cannot put $2 in place of $1: error $9"
    ${EndIf}
  ${EndIf}
  ${If} $6 = 0
    System::Call 'kernel32::DeleteFileW(w r2)'
    Push 0
  ${Else}
    Push 1
  ${EndIf}
FunctionEnd

Section
  Call MakeFolder
  Pop $0
  ${If} $0 = 1
    Call RemoveOldSid
    Pop $0
  ${EndIf}
  ${If} $0 <> 1
    ; The installer could not pass a SID on anyway: the program is not run.
    SetErrorLevel ${EXAMPLE_STATUS_NOT_WRITTEN}
    Return
  ${EndIf}
  ; The notices of the code of others the program holds go with every copy
  ; of it.
  File "/oname=$PLUGINSDIR\logonsid.exe" "${LOGONSID_PROGRAM}"
  File "/oname=$PLUGINSDIR\NOTICES" "${LOGONSID_NOTICES}"
  ${LogonSid} "$PLUGINSDIR\logonsid.exe" $R0 $R1
  ${If} $R0 = ${LOGONSID_LEARNT}
    ; Pass it on: here, a file in the installation folder.
    Call WriteSid
    Pop $0
    ${If} $0 = 1
      DetailPrint "Logon SID: $R1"
    ${Else}
      StrCpy $R0 ${EXAMPLE_STATUS_NOT_WRITTEN}
    ${EndIf}
  ${EndIf}
  SetErrorLevel $R0
SectionEnd
