; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; Learns the logon SID of the installer's session from logonsid.exe.
;
;   !define LOGONSID_TIME_LIMIT_MS 300000   ; optional, before the include
;   !include "LogonSid.nsh"
;   ${LogonSid} "$PLUGINSDIR\logonsid.exe" $R0 $R1
;
; $R0 is the status: 0 with the SID in $R1, else one of the others below,
; and $R1 is empty. The SID names this logon session only: use it in this
; run, never store it for a later one. Works in an installer and in an
; uninstaller (${un.LogonSid}), Unicode, x86 and amd64; it keeps no variable
; of its own, and every register it uses is given back.
;
; Call ${LogonSidPluginsDir} in .onInit (and un.onInit) before any plug-in:
; NSIS makes its own plug-in folder in three steps, and an NSIS installer
; started beside it can take the name in between, which ends this one with
; status 2 before it has run anything.

!ifndef LOGONSID_NSH
!define LOGONSID_NSH

!include LogicLib.nsh
!include Util.nsh

; logonsid.exe answers in well under a second, but when it finds no logon
; SID its error box waits for the person to read it and press OK: the limit
; is for a person, not for the program. Where no one can see a box the
; program shows none and exits at once, so the long limit costs nothing
; there. It counts from the start, and covers the report and the program's
; end.
!ifndef LOGONSID_TIME_LIMIT_MS
  !define LOGONSID_TIME_LIMIT_MS 300000
!endif
; A report is under 200 bytes; past this many it is none.
!define LOGONSID_READ_BOUND 4096
; The exit code the program is given when it is ended: neither of its own,
; 0 and 1 (WAIT_TIMEOUT).
!define LOGONSID_ENDED_EXIT_CODE 258
; The statuses.
!define LOGONSID_LEARNT 0          ; the SID learnt
!define LOGONSID_TOLD 11        ; no logon SID, and the person told where a box could be seen
!define LOGONSID_TIMED_OUT 12  ; no answer within the limit; the program was ended
!define LOGONSID_NO_REPORT 13   ; not started, or no usable report
!define LOGONSID_UNFINISHED 14  ; the program did not finish; nobody told
!define LOGONSID_UNWATCHED 16   ; a wait or a read failed; the program was ended

!define LOGONSID_HANDLE_FLAG_INHERIT 1
!define LOGONSID_STARTF_USESTDHANDLES 0x100
!define LOGONSID_CREATE_SUSPENDED 0x4
!define LOGONSID_EXTENDED_STARTUPINFO_PRESENT 0x80000
!define LOGONSID_PROC_THREAD_ATTRIBUTE_HANDLE_LIST 0x20002
!define LOGONSID_JOB_OBJECT_EXTENDED_LIMIT_INFORMATION 9
!define LOGONSID_JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE 0x2000
!define LOGONSID_ERROR_BROKEN_PIPE 109
!define LOGONSID_WAIT_OBJECT_0 0
!define LOGONSID_WAIT_TIMEOUT 258
!define LOGONSID_INFINITE -1
; The System plug-in lays structures out packed: a 64-bit installer needs the
; padding its compiler would add.
!if ${NSIS_PTR_SIZE} > 4
  !define LOGONSID_PAD "i 0,"
  !define LOGONSID_JOB_LIMITS_SIZE 144
!else
  !define LOGONSID_PAD ""
  !define LOGONSID_JOB_LIMITS_SIZE 112
!endif

!macro LogonSidCall _PROGRAM _STATUS _SID
  Push `${_PROGRAM}`
  ${CallArtificialFunction} LogonSid_
  Pop ${_STATUS}
  Pop ${_SID}
!macroend
!define LogonSid `!insertmacro LogonSidCall`
!define un.LogonSid `!insertmacro LogonSidCall`

; Ends the program, and what it started where it is in the job ($R9 = 1),
; with the ended code, and waits until it has ended. A kill that fails is
; not waited for: nothing would ever come.
!macro LogonSid_End
  ${If} $R9 = 1
    System::Call 'kernel32::TerminateJobObject(p r3, i ${LOGONSID_ENDED_EXIT_CODE}) i .r9'
  ${Else}
    System::Call 'kernel32::TerminateProcess(p r5, i ${LOGONSID_ENDED_EXIT_CODE}) i .r9'
  ${EndIf}
  ${If} $9 <> 0
    System::Call 'kernel32::WaitForSingleObject(p r5, i ${LOGONSID_INFINITE})'
  ${EndIf}
!macroend

; Judges a number of the report, $R5 (its digits, each checked to be one),
; against 4294967295, digit by digit; sets $R8 to 0 when it is past it.
!macro LogonSid_CheckNumber
  StrLen $R6 $R5
  ${If} $R6 = 10
    StrCpy $R6 0
    ${Do}
      StrCpy $R7 $R5 1 $R6
      StrCpy $9 "4294967295" 1 $R6
      ${If} $R7 > $9
        StrCpy $R8 0
        ${Break}
      ${ElseIf} $R7 < $9
        ${Break}
      ${EndIf}
      IntOp $R6 $R6 + 1
    ${LoopUntil} $R6 = 10
  ${EndIf}
!macroend

; Registers: $0 the program's path; $1 the status; $2 the SID; $3 the job;
; $4 the read end; $5 the process; $6 when it was started; $7 the report
; buffer; $8 how many bytes it holds; $9 a result; $R0 the write end; $R9
; 1 when the program is in the job; the rest for the moment.
!macro LogonSid_
  Exch $0
  Push $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  Push $8
  Push $9
  Push $R0
  Push $R1
  Push $R2
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  Push $R7
  Push $R8
  Push $R9
  StrCpy $1 ${LOGONSID_NO_REPORT}
  StrCpy $2 ""
  StrCpy $4 0
  StrCpy $5 0
  StrCpy $7 0
  StrCpy $R0 0
  StrCpy $R1 0 ; the attribute list
  StrCpy $R2 0 ; the one handle it names, in memory of its own
  StrCpy $R3 0 ; STARTUPINFOEXW
  StrCpy $R4 0 ; PROCESS_INFORMATION
  StrCpy $R9 0
  StrCpy $9 0

  ; A job that ends every process in it when its last handle is closed.
  System::Call 'kernel32::CreateJobObjectW(p 0, p 0) p .r3'
  ${If} $3 <> 0
    System::Alloc ${LOGONSID_JOB_LIMITS_SIZE}
    Pop $R5
    ; JOBOBJECT_EXTENDED_LIMIT_INFORMATION, zeroed but for LimitFlags.
    System::Call '*$R5(l 0, l 0, i ${LOGONSID_JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE})'
    System::Call 'kernel32::SetInformationJobObject(p r3, i ${LOGONSID_JOB_OBJECT_EXTENDED_LIMIT_INFORMATION}, p R5, i ${LOGONSID_JOB_LIMITS_SIZE}) i .r9'
    System::Free $R5
    ${If} $9 = 0
      System::Call 'kernel32::CloseHandle(p r3)'
      StrCpy $3 0
    ${EndIf}
  ${EndIf}
  ; Neither end inheritable at first, so no child that something else starts
  ; meanwhile gets one; then the program's end alone.
  ${If} $3 <> 0
    System::Call 'kernel32::CreatePipe(*p .r4, *p .R0, p 0, i 0) i .r9'
    ${If} $9 = 0
      StrCpy $4 0
      StrCpy $R0 0
    ${Else}
      System::Call 'kernel32::SetHandleInformation(p R0, i ${LOGONSID_HANDLE_FLAG_INHERIT}, i ${LOGONSID_HANDLE_FLAG_INHERIT}) i .r9'
    ${EndIf}
  ${EndIf}
  ${If} $9 <> 0
    System::Call 'kernel32::InitializeProcThreadAttributeList(p 0, i 1, i 0, *p 0 R5)'
    System::Alloc $R5
    Pop $R1
    System::Call 'kernel32::InitializeProcThreadAttributeList(p R1, i 1, i 0, *p R5) i .r9'
    ${If} $9 = 0
      System::Free $R1
      StrCpy $R1 0
    ${EndIf}
  ${EndIf}
  ${If} $9 <> 0
    ; The list keeps a pointer to the handle, which must stay where it is
    ; until the list is deleted.
    System::Call '*(p R0) p .R2'
    System::Call 'kernel32::UpdateProcThreadAttribute(p R1, i 0, p ${LOGONSID_PROC_THREAD_ATTRIBUTE_HANDLE_LIST}, p R2, p ${NSIS_PTR_SIZE}, p 0, p 0) i .r9'
  ${EndIf}
  ${If} $9 <> 0
    ; STARTUPINFOEXW: cb (&l4, the structure's own size), lpReserved,
    ; lpDesktop, lpTitle, dwX to dwFillAttribute, dwFlags (the standard
    ; handles alone: no show state of the installer's), wShowWindow,
    ; cbReserved2, lpReserved2, the three standard handles, lpAttributeList.
    System::Call '*(&l4, ${LOGONSID_PAD} p 0, p 0, p 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i ${LOGONSID_STARTF_USESTDHANDLES}, &i2 0, &i2 0, ${LOGONSID_PAD} p 0, p 0, p R0, p 0, p R1) p .R3'
    System::Call '*(p 0, p 0, i 0, i 0) p .R4'
    ; The quoted path is the whole command line. Suspended until it is in
    ; the job, so that nothing it starts escapes it.
    StrCpy $R5 '"$0"'
    System::Call 'kernel32::CreateProcessW(w r0, w R5, p 0, p 0, i 1, i ${LOGONSID_EXTENDED_STARTUPINFO_PRESENT}|${LOGONSID_CREATE_SUSPENDED}, p 0, p 0, p R3, p R4) i .r9'
    System::Call 'kernel32::GetTickCount() i .r6'
  ${EndIf}
  ${If} $9 <> 0
    System::Call '*$R4(p .r5, p .R6)'
    ; Windows 7 lets a process be in one job only, and refuses when the
    ; installer is in one already: there the program alone is ended, not
    ; what it may have started.
    System::Call 'kernel32::AssignProcessToJobObject(p r3, p r5) i .R9'
    ${If} $R9 <> 0
      StrCpy $R9 1
    ${EndIf}
    System::Call 'kernel32::ResumeThread(p R6) i .r9'
    System::Call 'kernel32::CloseHandle(p R6)'
    ${If} $9 = -1
      StrCpy $R9 0
      !insertmacro LogonSid_End
      System::Call 'kernel32::CloseHandle(p r5)'
      StrCpy $5 0
    ${EndIf}
  ${EndIf}
  ${If} $R1 <> 0
    System::Call 'kernel32::DeleteProcThreadAttributeList(p R1)'
    System::Free $R1
  ${EndIf}
  ${If} $R2 <> 0
    System::Free $R2
  ${EndIf}
  ${If} $R3 <> 0
    System::Free $R3
  ${EndIf}
  ${If} $R4 <> 0
    System::Free $R4
  ${EndIf}
  ; While the installer holds the write end, the pipe never ends.
  ${If} $R0 <> 0
    System::Call 'kernel32::CloseHandle(p R0)'
  ${EndIf}

  ${If} $5 <> 0
    ; One more zeroed byte than the bound.
    IntOp $R2 ${LOGONSID_READ_BOUND} + 1
    System::Alloc $R2
    Pop $7
    ; $R1: how the reading ended: 1 no writer is left, 2 past the bound,
    ; 3 no end in time, 0 a failure. Anonymous pipes cannot be read with a
    ; time-out, so it looks before it reads.
    StrCpy $8 0
    StrCpy $R1 0
    ${DoWhile} $7 <> 0
      System::Call 'kernel32::PeekNamedPipe(p r4, p 0, i 0, p 0, *i 0 R2, p 0) i .r9 ?e'
      Pop $R3
      ${If} $9 = 0
        ${If} $R3 = ${LOGONSID_ERROR_BROKEN_PIPE}
          StrCpy $R1 1
        ${EndIf}
        ${Break}
      ${EndIf}
      ${If} $R2 > 0
        IntOp $R3 $8 + $R2
        ${If} $R3 > ${LOGONSID_READ_BOUND}
          StrCpy $R1 2
          ${Break}
        ${EndIf}
        IntPtrOp $R3 $7 + $8
        System::Call 'kernel32::ReadFile(p r4, p R3, i R2, *i 0 R2, p 0) i .r9'
        ${If} $9 = 0
          ${Break}
        ${EndIf}
        IntOp $8 $8 + $R2
      ${Else}
        System::Call 'kernel32::GetTickCount() i .R3'
        IntOp $R3 $R3 - $6
        ${If} $R3 U>= ${LOGONSID_TIME_LIMIT_MS}
          StrCpy $R1 3
          ${Break}
        ${EndIf}
        Sleep 20
      ${EndIf}
    ${Loop}

    ${If} $R1 = 2
      !insertmacro LogonSid_End
    ${ElseIf} $R1 = 0
      !insertmacro LogonSid_End
      StrCpy $1 ${LOGONSID_UNWATCHED}
    ${Else}
      ; What is left of the limit, for the program's end.
      System::Call 'kernel32::GetTickCount() i .R3'
      IntOp $R3 $R3 - $6
      IntOp $R3 ${LOGONSID_TIME_LIMIT_MS} - $R3
      ${If} $R3 < 0
        StrCpy $R3 0
      ${EndIf}
      System::Call 'kernel32::WaitForSingleObject(p r5, i R3) i .R2'
      System::Call 'kernel32::GetExitCodeProcess(p r5, *i 0 R4) i .R3'
      ${If} $R2 = ${LOGONSID_WAIT_TIMEOUT}
        ; Its box was waiting for someone who is not there.
        !insertmacro LogonSid_End
        StrCpy $1 ${LOGONSID_TIMED_OUT}
      ${ElseIf} $R2 <> ${LOGONSID_WAIT_OBJECT_0}
      ${OrIf} $R3 = 0
        !insertmacro LogonSid_End
        StrCpy $1 ${LOGONSID_UNWATCHED}
      ${ElseIf} $R4 = 1
        ; It has told the person why in its own box, wherever one could be
        ; seen; nothing was written.
        StrCpy $1 ${LOGONSID_TOLD}
      ${ElseIf} $R4 <> 0
        ; Not a status the program gives: a crash, a stop after a stack
        ; overrun or an abort, or an end from outside. Nobody has been told.
        StrCpy $1 ${LOGONSID_UNFINISHED}
      ${ElseIf} $R1 = 1
        ; Exit 0 is not yet a SID. The report is taken byte by byte: exactly
        ; S-1-5-5-X-Y and one NUL, X and Y decimal, no leading zero, at most
        ; 4294967295. No comparison of text: NSIS's is the locale's, which
        ; passes over characters without sort weight.
        StrCpy $R8 0
        ${If} $8 >= 12
        ${AndIf} $8 <= 30
          System::Call '*$7(&i1 .R0, &i1 .R1, &i1 .R2, &i1 .R3, &i1 .R4, &i1 .R5, &i1 .R6, &i1 .R7)'
          ${If} $R0 = 83
          ${AndIf} $R1 = 45
          ${AndIf} $R2 = 49
          ${AndIf} $R3 = 45
          ${AndIf} $R4 = 53
          ${AndIf} $R5 = 45
          ${AndIf} $R6 = 53
          ${AndIf} $R7 = 45
            StrCpy $R8 1
          ${EndIf}
        ${EndIf}
        ; $R0: the byte at $R1; $R2: the numbers done; $R5: the digits of
        ; the current one; $R8: 1 while the report can still be a SID.
        StrCpy $2 "S-1-5-5-"
        StrCpy $R1 8
        StrCpy $R2 0
        StrCpy $R5 ""
        IntOp $R3 $8 - 1
        ${DoWhile} $R8 = 1
          IntPtrOp $R4 $7 + $R1
          System::Call '*$R4(&i1 .R0)'
          IntOp $R0 $R0 & 0xFF
          StrLen $R6 $R5
          ${If} $R1 = $R3
            ; The last byte: the NUL after the second number.
            ${If} $R0 <> 0
            ${OrIf} $R2 <> 1
            ${OrIf} $R6 = 0
              StrCpy $R8 0
            ${Else}
              !insertmacro LogonSid_CheckNumber
              StrCpy $2 "$2$R5"
            ${EndIf}
            ${Break}
          ${ElseIf} $R0 >= 48
          ${AndIf} $R0 <= 57
            ; Ten digits at most, and no digit after a leading zero.
            ${If} $R6 >= 10
              StrCpy $R8 0
            ${ElseIf} $R6 = 1
            ${AndIf} $R5 = 0
              StrCpy $R8 0
            ${EndIf}
            IntOp $R0 $R0 - 48
            StrCpy $R5 "$R5$R0"
          ${ElseIf} $R0 = 45
          ${AndIf} $R2 = 0
          ${AndIf} $R6 > 0
            !insertmacro LogonSid_CheckNumber
            StrCpy $2 "$2$R5-"
            StrCpy $R5 ""
            StrCpy $R2 1
          ${Else}
            StrCpy $R8 0
          ${EndIf}
          IntOp $R1 $R1 + 1
        ${Loop}
        ${If} $R8 = 1
          StrCpy $1 ${LOGONSID_LEARNT}
        ${Else}
          StrCpy $2 ""
        ${EndIf}
      ${EndIf}
      ; Otherwise it has ended, but something it started holds the pipe: the
      ; report may not be all there is.
    ${EndIf}
    System::Free $7
    System::Call 'kernel32::CloseHandle(p r5)'
  ${EndIf}
  ${If} $4 <> 0
    System::Call 'kernel32::CloseHandle(p r4)'
  ${EndIf}
  ; The last handle of the job: what the program started and left running
  ; ends here.
  ${If} $3 <> 0
    System::Call 'kernel32::CloseHandle(p r3)'
  ${EndIf}

  ; The status and the SID into $0 and $1, every other register back, then
  ; the two results onto the stack for the caller.
  StrCpy $0 $1
  StrCpy $1 $2
  Pop $R9
  Pop $R8
  Pop $R7
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Pop $R1
  Pop $R0
  Pop $9
  Pop $8
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Exch $1
  Exch
  Exch $0
!macroend

; A plug-in folder that no other installer can take: NSIS's own is a name
; from GetTempFileName, deleted, then made a folder, and another installer's
; GetTempFileName can take the name in between. Here the name GetTempFileName
; made stays this installer's while a folder beside it, the name and ".d",
; is made; no GetTempFileName gives such a name, and no other installer
; doing this can hold the same name at once. Quits with status 2, as NSIS
; does, when %TEMP% cannot be used.
!macro LogonSidPluginsDirCall
  Push $0
  ${Do}
    ClearErrors
    GetTempFileName $0
    ${If} ${Errors}
      SetErrorLevel 2
      Quit
    ${EndIf}
    ${IfNot} ${FileExists} "$0.d"
      ClearErrors
      CreateDirectory "$0.d"
      ${IfNot} ${Errors}
        Delete $0
        UnsafeStrCpy $PLUGINSDIR "$0.d"
        ${Break}
      ${EndIf}
    ${EndIf}
    Delete $0
  ${Loop}
  Pop $0
!macroend
!define LogonSidPluginsDir `!insertmacro LogonSidPluginsDirCall`
!define un.LogonSidPluginsDir `!insertmacro LogonSidPluginsDirCall`

!endif
