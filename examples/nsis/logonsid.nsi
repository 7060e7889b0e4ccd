; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; How an NSIS installer learns the logon SID of its session from
; logonsid.exe, and passes it on.
;
; Build:  makensis -DLOGONSID=path\to\logonsid.exe -DOUTFILE=setup.exe logonsid.nsi
; Run:    setup.exe /D=C:\path\to\folder
;         (silent; the SID goes into logon-sid.txt in that folder)
;
; The installer ends with one of these statuses, so that whoever runs it
; can tell the outcomes apart:
;   0   the SID was learnt and written
;   11  logonsid.exe found no logon SID, and has told the user why in its box
;       wherever a box could be seen
;   12  no answer within the time limit (its error box was left unanswered)
;   13  logonsid.exe could not be started, or it exited 0 without a usable
;       report
;   14  logonsid.exe did not finish (a crash, 0xC0000409 after a stack
;       overrun, 3 after an abort, or ended from outside): nobody has been
;       told anything

Unicode true
Name "Logon SID example"
OutFile "${OUTFILE}"
RequestExecutionLevel user
SilentInstall silent
InstallDir "$LOCALAPPDATA\LogonSidExample"

!include LogicLib.nsh

; logonsid.exe answers in well under a second, but when it finds no logon SID
; its error box waits for the user to read it and press OK: the limit is for a
; person, not for the program. Where no one can see a box (a service, an
; unattended install) the program shows none and exits at once, so the long
; limit costs nothing there. nsExec's /TIMEOUT counts the time without
; output; logonsid.exe writes its whole report at once and writes nothing
; while its box waits, so here it limits the whole run.
!ifndef LOGONSID_TIMEOUT_MS
  !define LOGONSID_TIMEOUT_MS 300000
!endif

; Pops a text and pushes 1 when it is exactly S-1-5-5-X-Y, X and Y decimal
; numbers of 32 bits without a leading zero, else 0. Bootstraps put the SID
; into security descriptors (SDDL), where any other SID (S-1-1-0 is
; Everyone) grants what it should not, and where text past the SID
; ("S-1-5-5-0-0)(A;;GA;;;WD)") adds entries of its own. A number passes
; when it reads back the same after NSIS has written it (IntFmt %u): that
; rules out signs, leading zeros, hexadecimal and octal forms, and numbers
; past 32 bits.
Function IsLogonSid
  Exch $R0 ; the text, then its part after S-1-5-5-, then after X-
  Push $R1 ; a number as NSIS writes it
  Push $R2 ; its length
  Push $R3 ; a piece of the text
  Push $R4 ; the answer
  StrCpy $R4 0
  StrCpy $R3 $R0 8
  ${If} $R3 S== "S-1-5-5-"
    StrCpy $R0 $R0 "" 8
    ; X: NSIS reads a number up to the first character that is no digit.
    IntOp $R1 $R0 + 0
    IntFmt $R1 "%u" $R1
    StrLen $R2 $R1
    StrCpy $R3 $R0 $R2
    ${If} $R3 S== $R1
      StrCpy $R3 $R0 1 $R2
      ${If} $R3 S== "-"
        IntOp $R2 $R2 + 1
        StrCpy $R0 $R0 "" $R2
        ; Y, which must be all that is left.
        IntOp $R1 $R0 + 0
        IntFmt $R1 "%u" $R1
        ${If} $R0 S== $R1
          StrCpy $R4 1
        ${EndIf}
      ${EndIf}
    ${EndIf}
  ${EndIf}
  StrCpy $R0 $R4
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Exch $R0
FunctionEnd

Section
  ; $PLUGINSDIR is a fresh folder of the installer's own under %TEMP%, which
  ; NSIS deletes when the installer ends.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\logonsid.exe" "${LOGONSID}"

  ; nsExec hands the program every inheritable handle the installer holds,
  ; a pipe as standard input, and one pipe as standard output and standard
  ; error; the script cannot narrow that. No arguments. /MBCS: the report is
  ; 7-bit ASCII, never to be taken for UTF-16. The path is quoted, since
  ; $PLUGINSDIR may hold spaces.
  nsExec::ExecToStack /MBCS /TIMEOUT=${LOGONSID_TIMEOUT_MS} '"$PLUGINSDIR\logonsid.exe"'
  Pop $0 ; the exit status, or "timeout", or "error"
  Pop $1 ; what it wrote up to its first NUL: NSIS strings end there, so
         ; neither the NUL nor anything after it can be seen

  ${If} $0 == "timeout"
    ; nsExec has ended it. Its box was waiting for someone who is not there.
    DetailPrint "logonsid.exe gave no answer within ${LOGONSID_TIMEOUT_MS} ms"
    SetErrorLevel 12
    Quit
  ${ElseIf} $0 == "error"
    DetailPrint "logonsid.exe could not be started"
    SetErrorLevel 13
    Quit
  ${ElseIf} $0 == "1"
    ; It has shown the user why in its own box, wherever one could be seen;
    ; nothing was written.
    DetailPrint "logonsid.exe found no logon SID"
    SetErrorLevel 11
    Quit
  ${ElseIf} $0 != "0"
    ; Not a status the program gives: it crashed, was stopped after a stack
    ; overrun or an abort, or was ended from outside. Nobody has been told.
    DetailPrint "logonsid.exe did not finish: exit status $0"
    SetErrorLevel 14
    Quit
  ${EndIf}

  ; Exit 0 is not yet a SID: with no standard output the write may have
  ; failed. Only a logon SID's exact form is taken.
  Push $1
  Call IsLogonSid
  Pop $2
  ${If} $2 != 1
    DetailPrint "logonsid.exe gave no usable report: '$1'"
    SetErrorLevel 13
    Quit
  ${EndIf}

  ; Pass it on: here, a file in the installation folder.
  CreateDirectory "$INSTDIR"
  FileOpen $3 "$INSTDIR\logon-sid.txt" w
  FileWrite $3 $1
  FileClose $3
  DetailPrint "Logon SID: $1"
SectionEnd
