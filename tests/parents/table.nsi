; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: Zlib
; An installer that runs LogonSid.nsh once for each case of cases.txt beside
; it, on the program it carries, and writes what it gave to results.txt:
; one line a case, "STATUS<tab>MILLISECONDS<tab>SID". A case's line sets the
; program's environment: NAME=VALUE pairs, a tab between them; every name
; of the list below that it leaves out is unset.
; Build:  makensis -DLOGONSID_PROGRAM=... -DOUTFILE=... [-DLOGONSID_TIME_LIMIT_MS=...] table.nsi

Unicode true
Name "LogonSid.nsh cases"
OutFile "${OUTFILE}"
RequestExecutionLevel user
SilentInstall silent

!addincludedir "${__FILEDIR__}/../../examples/nsis"
!include LogicLib.nsh
!include "LogonSid.nsh"

!define CASE_NAMES "STAND_IN_REPORT STAND_IN_EXIT STAND_IN_HANG STAND_IN_HOLD_MS STAND_IN_LEAVE_MS STAND_IN_HOLD_MARK"

Function .onInit
  ${LogonSidPluginsDir}
FunctionEnd

; Pops a case's line and sets its environment.
Function SetCase
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  StrCpy $1 "${CASE_NAMES} "
  ${Do}
    StrCpy $2 0
    ${Do}
      StrCpy $3 $1 1 $2
      ${IfThen} $3 == " " ${|} ${ExitDo} ${|}
      IntOp $2 $2 + 1
    ${Loop}
    StrCpy $3 $1 $2
    System::Call 'kernel32::SetEnvironmentVariableW(w r3, p 0)'
    IntOp $2 $2 + 1
    StrCpy $1 $1 "" $2
  ${LoopUntil} $1 == ""
  ; The line less its line end, then each pair.
  ${Do}
    StrCpy $3 $0 1 -1
    ${If} $3 == "$\n"
    ${OrIf} $3 == "$\r"
      StrCpy $0 $0 -1
    ${Else}
      ${ExitDo}
    ${EndIf}
  ${Loop}
  ${DoUntil} $0 == ""
    StrCpy $2 0
    StrCpy $4 ""
    ${Do}
      StrCpy $3 $0 1 $2
      ${If} $3 == ""
      ${OrIf} $3 == "$\t"
        ${ExitDo}
      ${EndIf}
      ${If} $3 == "="
      ${AndIf} $4 == ""
        StrCpy $4 $2
      ${EndIf}
      IntOp $2 $2 + 1
    ${Loop}
    StrCpy $1 $0 $2
    StrCpy $3 $1 $4
    IntOp $4 $4 + 1
    StrCpy $1 $1 "" $4
    System::Call 'kernel32::SetEnvironmentVariableW(w r3, w r1)'
    IntOp $2 $2 + 1
    StrCpy $0 $0 "" $2
  ${Loop}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

Section
  File "/oname=$PLUGINSDIR\program.exe" "${LOGONSID_PROGRAM}"
  FileOpen $5 "$EXEDIR\cases.txt" r
  FileOpen $6 "$EXEDIR\results.txt" w
  ${If} $5 == ""
  ${OrIf} $6 == ""
    SetErrorLevel 1
    Return
  ${EndIf}
  ${Do}
    ClearErrors
    FileRead $5 $0
    ${IfThen} ${Errors} ${|} ${ExitDo} ${|}
    Push $0
    Call SetCase
    System::Call 'kernel32::GetTickCount() i .r7'
    ${LogonSid} "$PLUGINSDIR\program.exe" $R0 $R1
    System::Call 'kernel32::GetTickCount() i .r8'
    IntOp $8 $8 - $7
    FileWrite $6 "$R0$\t$8$\t$R1$\r$\n"
  ${Loop}
  FileClose $5
  FileClose $6
  SetErrorLevel 0
SectionEnd
