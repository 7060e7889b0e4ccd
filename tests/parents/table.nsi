; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: Zlib
; An installer that runs LogonSid.nsh once for each case of cases.txt beside
; it, on the program it carries, and writes what it gave to results.txt:
; one line a case, "STATUS<tab>MILLISECONDS<tab>SID<tab>$LogonSidError". A
; case's line sets the program's environment: NAME=VALUE pairs, a tab
; between them; every name of the list below that it leaves out is unset.
; CASE_PROGRAM, when set, is the path the library is given in place of the
; program's; the current folder is then cwd beside the installer.
; Run interactively, the cases run in a page's callback, on the thread of
; the installer's window; run with /S, in its section. It writes an
; uninstaller, uninstaller\uninstall.exe beside it, that runs the cases of
; cases.txt beside that (with /S, and _?= so that it runs where it is) with
; ${un.LogonSid}.
; Build:  makensis -DLOGONSID_PROGRAM=... -DOUTFILE=... [-DLOGONSID_TIME_LIMIT_MS=...] table.nsi

Unicode true
Name "LogonSid.nsh cases"
OutFile "${OUTFILE}"
RequestExecutionLevel user
AutoCloseWindow true

!addincludedir "${__FILEDIR__}/../../examples/nsis"
!include LogicLib.nsh
!include "LogonSid.nsh"

!define CASE_NAMES "CASE_PROGRAM STAND_IN_REPORT STAND_IN_EXIT STAND_IN_HANG STAND_IN_HOLD_MS STAND_IN_LEAVE_MS STAND_IN_HOLD_MARK DOUBLE_ASSIGN_DELAY_MS DOUBLE_KILLS DOUBLE_LATE_KILL_MS"

Page custom RunCasesPage
; Without an instfiles page, its section runs only when silent (makensis
; warns that it never runs).
!pragma warning disable 8000

Function .onInit
  ${LogonSidPluginsDir}
FunctionEnd

Function un.onInit
  ${un.LogonSidPluginsDir}
FunctionEnd

!macro CaseFunctions UN
; Pops a case's line and sets its environment.
Function ${UN}SetCase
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

; Runs the cases of $EXEDIR\cases.txt, into $EXEDIR\results.txt; the
; installer's status 0 when it could read and write them, else 1.
Function ${UN}RunCases
  !if "${UN}" == ""
    CreateDirectory "$EXEDIR\uninstaller"
    WriteUninstaller "$EXEDIR\uninstaller\uninstall.exe"
  !endif
  File "/oname=$PLUGINSDIR\program.exe" "${LOGONSID_PROGRAM}"
  SetOutPath "$EXEDIR\cwd"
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
    Call ${UN}SetCase
    ReadEnvStr $9 CASE_PROGRAM
    ${IfThen} $9 == "" ${|} StrCpy $9 "$PLUGINSDIR\program.exe" ${|}
    System::Call 'kernel32::GetTickCount() i .r7'
    !if "${UN}" == "un."
      ${un.LogonSid} $9 $R0 $R1
    !else
      ${LogonSid} $9 $R0 $R1
    !endif
    System::Call 'kernel32::GetTickCount() i .r8'
    IntOp $8 $8 - $7
    FileWrite $6 "$R0$\t$8$\t$R1$\t$LogonSidError$\r$\n"
  ${Loop}
  FileClose $5
  FileClose $6
  SetErrorLevel 0
FunctionEnd
!macroend
!insertmacro CaseFunctions ""
!insertmacro CaseFunctions "un."

Function RunCasesPage
  Call RunCases
FunctionEnd

Section
  Call RunCases
SectionEnd

Section Uninstall
  Call un.RunCases
SectionEnd
