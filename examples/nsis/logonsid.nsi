; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; How an NSIS installer learns the logon SID of its session from
; logonsid.exe, and passes it on.
;
; Build:  makensis -DLOGONSID=path\to\logonsid.exe -DOUTFILE=setup.exe logonsid.nsi
;         (add -X"Target amd64-unicode" for a 64-bit installer)
; Run:    setup.exe /D=C:\path\to\folder
;         (silent; the SID goes into logon-sid.txt in that folder)
;
; The installer ends with one of the statuses that docs/integration.md lists
; for both recipes (0 the SID written, 11 no logon SID and the person told,
; 12 the time limit, 13 no usable report, 14 the program did not finish,
; 15 the SID not written, 16 the program could not be watched).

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
; limit costs nothing there. It counts from the start, and covers the report
; and the program's end.
!ifndef LOGONSID_TIME_LIMIT_MS
  !define LOGONSID_TIME_LIMIT_MS 300000
!endif
; A report is under 200 bytes; past this many it is none.
!define LOGONSID_READ_BOUND 4096
; The exit code the installer gives the program when it ends it: neither of
; the program's own, 0 and 1 (WAIT_TIMEOUT).
!define LOGONSID_ENDED_EXIT_CODE 258

!define HANDLE_FLAG_INHERIT 1
!define STARTF_USESTDHANDLES 0x100
!define EXTENDED_STARTUPINFO_PRESENT 0x80000
!define PROC_THREAD_ATTRIBUTE_HANDLE_LIST 0x20002
!define ERROR_BROKEN_PIPE 109
!define WAIT_OBJECT_0 0
!define WAIT_TIMEOUT 258
!define INFINITE -1
!define GENERIC_WRITE 0x40000000
!define CREATE_ALWAYS 2
!define FILE_ATTRIBUTE_NORMAL 0x80
!define MOVEFILE_REPLACE_EXISTING_WRITE_THROUGH 9
; The System plug-in lays structures out packed: a 64-bit installer needs the
; padding its compiler would add.
!if ${NSIS_PTR_SIZE} > 4
  !define PAD "i 0,"
!else
  !define PAD ""
!endif

Var ReadEnd  ; the installer's end of the pipe, never inheritable
Var Process  ; the program's process
Var Started  ; GetTickCount when it was started
Var Report   ; LOGONSID_READ_BOUND + 1 zeroed bytes: what the program wrote
Var Length   ; how many of them it wrote
Var Read     ; how the reading ended: ended (no writer is left), over (past
             ; the bound), open (no end in time) or failed
Var Outcome  ; the installer's status
Var Sid

; Starts $PLUGINSDIR\logonsid.exe with no arguments, the write end of a new
; pipe as its standard output, and no other handle of the installer: only the
; handles in the attribute list are inherited, and the STARTUPINFO asks for
; nothing but the standard handles, so the program's box is shown as Windows
; shows any window, not hidden. Sets $ReadEnd and $Process, or leaves
; $Process 0.
Function StartLogonSid
  StrCpy $Process 0
  StrCpy $2 0 ; the write end
  StrCpy $4 0 ; the attribute list
  StrCpy $5 0 ; the one handle it names, in memory of its own
  StrCpy $6 0 ; STARTUPINFOEXW
  StrCpy $7 0 ; PROCESS_INFORMATION
  ; Neither end inheritable at first, so no child that something else starts
  ; meanwhile gets one; then the program's end alone.
  System::Call 'kernel32::CreatePipe(*p .r1, *p .r2, p 0, i 0) i .r0 ?e'
  Pop $9
  ${If} $0 = 0
    DetailPrint "CreatePipe failed: error $9"
    Return
  ${EndIf}
  StrCpy $ReadEnd $1
  System::Call 'kernel32::SetHandleInformation(p r2, i ${HANDLE_FLAG_INHERIT}, i ${HANDLE_FLAG_INHERIT}) i .r0 ?e'
  Pop $9
  ${If} $0 = 0
    DetailPrint "SetHandleInformation failed: error $9"
    Goto release
  ${EndIf}
  System::Call 'kernel32::InitializeProcThreadAttributeList(p 0, i 1, i 0, *p 0 r3)'
  System::Alloc $3
  Pop $4
  System::Call 'kernel32::InitializeProcThreadAttributeList(p r4, i 1, i 0, *p r3) i .r0 ?e'
  Pop $9
  ${If} $0 = 0
    DetailPrint "InitializeProcThreadAttributeList failed: error $9"
    System::Free $4
    StrCpy $4 0
    Goto release
  ${EndIf}
  ; The list keeps a pointer to the handle, which must stay where it is
  ; until the list is deleted.
  System::Call '*(p r2) p .r5'
  System::Call 'kernel32::UpdateProcThreadAttribute(p r4, i 0, p ${PROC_THREAD_ATTRIBUTE_HANDLE_LIST}, p r5, p ${NSIS_PTR_SIZE}, p 0, p 0) i .r0 ?e'
  Pop $9
  ${If} $0 = 0
    DetailPrint "UpdateProcThreadAttribute failed: error $9"
    Goto release
  ${EndIf}
  ; STARTUPINFOEXW: cb (&l4, the structure's own size), lpReserved,
  ; lpDesktop, lpTitle, dwX to dwFillAttribute, dwFlags, wShowWindow,
  ; cbReserved2, lpReserved2, the three standard handles, lpAttributeList.
  System::Call '*(&l4, ${PAD} p 0, p 0, p 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i ${STARTF_USESTDHANDLES}, &i2 0, &i2 0, ${PAD} p 0, p 0, p r2, p 0, p r4) p .r6'
  System::Call '*(p 0, p 0, i 0, i 0) p .r7'
  StrCpy $8 "$PLUGINSDIR\logonsid.exe"
  StrCpy $9 '"$8"'
  System::Call 'kernel32::CreateProcessW(w r8, w r9, p 0, p 0, i 1, i ${EXTENDED_STARTUPINFO_PRESENT}, p 0, w "$PLUGINSDIR", p r6, p r7) i .r0 ?e'
  Pop $9
  System::Call 'kernel32::GetTickCount() i .s'
  Pop $Started
  ${If} $0 = 0
    DetailPrint "CreateProcessW failed: error $9"
  ${Else}
    System::Call '*$7(p .s, p .r9)'
    Pop $Process
    System::Call 'kernel32::CloseHandle(p r9)'
  ${EndIf}
release:
  ${If} $4 <> 0
    System::Call 'kernel32::DeleteProcThreadAttributeList(p r4)'
    System::Free $4
  ${EndIf}
  ${If} $5 <> 0
    System::Free $5
  ${EndIf}
  ${If} $6 <> 0
    System::Free $6
  ${EndIf}
  ${If} $7 <> 0
    System::Free $7
  ${EndIf}
  ; While the installer holds the write end, the pipe never ends.
  System::Call 'kernel32::CloseHandle(p r2)'
FunctionEnd

; Reads the pipe as bytes into $Report until no writer is left, the bound is
; passed, or the time limit is up; $Length and $Read say which. Anonymous
; pipes cannot be read with a time-out, so it looks before it reads.
Function ReadReport
  StrCpy $Length 0
  ${Do}
    System::Call 'kernel32::PeekNamedPipe(p $ReadEnd, p 0, i 0, p 0, *i 0 r1, p 0) i .r0 ?e'
    Pop $9
    ${If} $0 = 0
      ${If} $9 = ${ERROR_BROKEN_PIPE}
        StrCpy $Read ended
      ${Else}
        DetailPrint "PeekNamedPipe failed: error $9"
        StrCpy $Read failed
      ${EndIf}
      Return
    ${EndIf}
    ${If} $1 > 0
      IntOp $2 $Length + $1
      ${If} $2 > ${LOGONSID_READ_BOUND}
        StrCpy $Read over
        Return
      ${EndIf}
      IntPtrOp $3 $Report + $Length
      System::Call 'kernel32::ReadFile(p $ReadEnd, p r3, i r1, *i 0 r2, p 0) i .r0 ?e'
      Pop $9
      ${If} $0 = 0
        DetailPrint "ReadFile failed: error $9"
        StrCpy $Read failed
        Return
      ${EndIf}
      IntOp $Length $Length + $2
    ${Else}
      System::Call 'kernel32::GetTickCount() i .r0'
      IntOp $0 $0 - $Started
      ${If} $0 U>= ${LOGONSID_TIME_LIMIT_MS}
        StrCpy $Read open
        Return
      ${EndIf}
      Sleep 20
    ${EndIf}
  ${Loop}
FunctionEnd

; Ends the program with the installer's own exit code and waits until it has
; ended. Where it cannot be ended, there is nothing to wait for that would
; ever come.
Function EndLogonSid
  Push $0
  System::Call 'kernel32::TerminateProcess(p $Process, i ${LOGONSID_ENDED_EXIT_CODE}) i .r0'
  ${If} $0 <> 0
    System::Call 'kernel32::WaitForSingleObject(p $Process, i ${INFINITE})'
  ${EndIf}
  Pop $0
FunctionEnd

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

; Sets $Sid from $Report when the report is usable: the NUL is the last byte
; read and the only one, and the text before it is a logon SID.
Function ParseReport
  StrCpy $Sid ""
  ; The byte after the last one read is still zero, so this finds a NUL.
  System::Call 'kernel32::lstrlenA(p $Report) i .r0'
  IntOp $1 $Length - 1
  ${If} $Length < 1
  ${OrIf} $0 <> $1
  ${OrIf} $Length >= ${NSIS_MAX_STRLEN}
    Return
  ${EndIf}
  System::Call '*$Report(&m${NSIS_MAX_STRLEN} .r0)'
  Push $0
  Call IsLogonSid
  Pop $1
  ${If} $1 = 1
    StrCpy $Sid $0
  ${EndIf}
FunctionEnd

; Writes $Sid to $INSTDIR\logon-sid.txt: to a new file first, which is moved
; over the old one only once it is complete, so the file holds either the new
; SID or what it held before. Pushes 1 when written, else 0.
Function WriteSid
  StrCpy $1 "$INSTDIR\logon-sid.txt"
  StrCpy $2 "$INSTDIR\logon-sid.txt.new"
  ClearErrors
  CreateDirectory "$INSTDIR"
  ${If} ${Errors}
    DetailPrint "cannot make $INSTDIR"
    Push 0
    Return
  ${EndIf}
  System::Call 'kernel32::CreateFileW(w r2, i ${GENERIC_WRITE}, i 0, p 0, i ${CREATE_ALWAYS}, i ${FILE_ATTRIBUTE_NORMAL}, p 0) p .r3 ?e'
  Pop $9
  ${If} $3 = -1
    DetailPrint "cannot make $2: error $9"
    Push 0
    Return
  ${EndIf}
  StrLen $4 $Sid
  System::Call 'kernel32::WriteFile(p r3, m "$Sid", i r4, *i 0 r5, p 0) i .r6 ?e'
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
    System::Call 'kernel32::MoveFileExW(w r2, w r1, i ${MOVEFILE_REPLACE_EXISTING_WRITE_THROUGH}) i .r6 ?e'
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

; Runs the program and sets $Outcome, and $Sid when it is 0 so far.
Function LearnLogonSid
  StrCpy $Outcome 13
  StrCpy $ReadEnd 0
  Call StartLogonSid
  ${If} $Process = 0
    System::Call 'kernel32::CloseHandle(p $ReadEnd)'
    Return
  ${EndIf}
  IntOp $0 ${LOGONSID_READ_BOUND} + 1
  System::Alloc $0
  Pop $Report
  ${If} $Report = 0
    DetailPrint "no memory for the report"
    StrCpy $Read failed
  ${Else}
    Call ReadReport
  ${EndIf}
  System::Call 'kernel32::CloseHandle(p $ReadEnd)'
  ${If} $Read == over
    DetailPrint "logonsid.exe wrote more than ${LOGONSID_READ_BOUND} bytes"
    Call EndLogonSid
  ${ElseIf} $Read == failed
    Call EndLogonSid
    StrCpy $Outcome 16
  ${Else}
    ; What is left of the limit, for the program's end.
    System::Call 'kernel32::GetTickCount() i .r0'
    IntOp $0 $0 - $Started
    IntOp $0 ${LOGONSID_TIME_LIMIT_MS} - $0
    ${If} $0 < 0
      StrCpy $0 0
    ${EndIf}
    System::Call 'kernel32::WaitForSingleObject(p $Process, i r0) i .r1 ?e'
    Pop $9
    System::Call 'kernel32::GetExitCodeProcess(p $Process, *i 0 r2) i .r3 ?e'
    Pop $8
    ${If} $1 = ${WAIT_TIMEOUT}
      ; Its box was waiting for someone who is not there.
      DetailPrint "logonsid.exe gave no answer within ${LOGONSID_TIME_LIMIT_MS} ms"
      Call EndLogonSid
      StrCpy $Outcome 12
    ${ElseIf} $1 <> ${WAIT_OBJECT_0}
    ${OrIf} $3 = 0
      ${If} $1 = ${WAIT_OBJECT_0}
        StrCpy $9 $8
      ${EndIf}
      DetailPrint "cannot wait for logonsid.exe, or read its exit status: error $9"
      Call EndLogonSid
      StrCpy $Outcome 16
    ${ElseIf} $2 = 1
      ; It has shown the user why in its own box, wherever one could be
      ; seen; nothing was written.
      DetailPrint "logonsid.exe found no logon SID"
      StrCpy $Outcome 11
    ${ElseIf} $2 <> 0
      ; Not a status the program gives: it crashed, was stopped after a
      ; stack overrun or an abort, or was ended from outside. Nobody has been
      ; told.
      IntFmt $2 "0x%08X" $2
      DetailPrint "logonsid.exe did not finish: exit status $2"
      StrCpy $Outcome 14
    ${ElseIf} $Read == open
      ; It has ended, but something it started holds the pipe: the report
      ; may not be all there is.
      DetailPrint "the report did not end within ${LOGONSID_TIME_LIMIT_MS} ms"
    ${Else}
      ; Exit 0 is not yet a SID: with no standard output the write may have
      ; failed.
      Call ParseReport
      ${If} $Sid == ""
        DetailPrint "logonsid.exe gave no usable report"
      ${Else}
        StrCpy $Outcome 0
      ${EndIf}
    ${EndIf}
  ${EndIf}
  System::Free $Report
  System::Call 'kernel32::CloseHandle(p $Process)'
FunctionEnd

Section
  ; $PLUGINSDIR is a fresh folder of the installer's own under %TEMP%, which
  ; NSIS deletes when the installer ends.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\logonsid.exe" "${LOGONSID}"
  Call LearnLogonSid
  ${If} $Outcome = 0
    ; Pass it on: here, a file in the installation folder.
    Call WriteSid
    Pop $0
    ${If} $0 = 1
      DetailPrint "Logon SID: $Sid"
    ${Else}
      StrCpy $Outcome 15
    ${EndIf}
  ${EndIf}
  SetErrorLevel $Outcome
SectionEnd
