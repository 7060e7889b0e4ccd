; SPDX-FileCopyrightText: 2026 the logonsid authors
; SPDX-License-Identifier: 0BSD
; Learns the logon SID of the installer's session from logonsid.exe.
;
;   !define LOGONSID_TIME_LIMIT_MS 300000   ; optional, before the include
;   !include "LogonSid.nsh"
;   ${LogonSid} "$PLUGINSDIR\logonsid.exe" $R0 $R1
;
; $R0 is the status: 0 with the SID in $R1, else one of the others below,
; and $R1 is empty. With 13 and 16, $LogonSidError holds the Windows error
; code that says why (161, ERROR_BAD_PATHNAME, for a path that is not a full
; one); with any other status it is 0. The SID names this logon session
; only: use it in this run, never store it for a later one. Works in an
; installer and in an uninstaller (${un.LogonSid}), Unicode, x86 and amd64;
; $LogonSidError is its one variable, and every register it uses is given
; back. In a silent installer (/S, SilentInstall silent, SetSilent) the
; program is started hidden, and so shows no box: it exits 1 at once where
; it finds no logon SID, and the status is 11.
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
; end. Any value from 0 to 4294967295 (about 49.7 days), as the C++
; library's; none is infinite.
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
!define LOGONSID_UNWATCHED 16   ; a wait, a read or an end failed
; NSIS's own plug-in folder gives up after this many names.
!define LOGONSID_PLUGINS_DIR_TRIES 100

!define LOGONSID_HANDLE_FLAG_INHERIT 1
!define LOGONSID_STARTF_USESHOWWINDOW 0x1
!define LOGONSID_STARTF_USESTDHANDLES 0x100
!define LOGONSID_SW_HIDE 0
!define LOGONSID_CREATE_SUSPENDED 0x4
!define LOGONSID_EXTENDED_STARTUPINFO_PRESENT 0x80000
!define LOGONSID_PROC_THREAD_ATTRIBUTE_HANDLE_LIST 0x20002
!define LOGONSID_JOB_OBJECT_EXTENDED_LIMIT_INFORMATION 9
!define LOGONSID_JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE 0x2000
!define LOGONSID_ERROR_INVALID_DATA 13
!define LOGONSID_ERROR_BROKEN_PIPE 109
!define LOGONSID_ERROR_BAD_PATHNAME 161
!define LOGONSID_ERROR_MORE_DATA 234
!define LOGONSID_ERROR_TIMEOUT 1460
!define LOGONSID_WAIT_OBJECT_0 0
!define LOGONSID_WAIT_TIMEOUT 258
!define LOGONSID_INFINITE -1
!define LOGONSID_WM_PAINT 0xF
!define LOGONSID_PM_REMOVE 1
; How long one wait lasts before the window's paint messages are handled,
; as NSIS's own waits do.
!define LOGONSID_PUMP_MS 100
; The System plug-in lays structures out packed: a 64-bit installer needs the
; padding its compiler would add.
!if ${NSIS_PTR_SIZE} > 4
  !define LOGONSID_PAD "i 0,"
  !define LOGONSID_JOB_LIMITS_SIZE 144
  !define LOGONSID_MSG_SIZE 48
!else
  !define LOGONSID_PAD ""
  !define LOGONSID_JOB_LIMITS_SIZE 112
  !define LOGONSID_MSG_SIZE 28
!endif

!macro LogonSidCall _PROGRAM _STATUS _SID
  ; Declared by the first call, so that a script that includes this header
  ; for ${LogonSidPluginsDir} alone has no variable it never uses (makensis
  ; warning 6001).
  !ifndef LOGONSID_ERROR_DECLARED
    !define LOGONSID_ERROR_DECLARED
    Var /GLOBAL LogonSidError
  !endif
  Push `${_PROGRAM}`
  ${CallArtificialFunction} LogonSid_
  Pop ${_STATUS}
  Pop ${_SID}
!macroend
!define LogonSid `!insertmacro LogonSidCall`
!define un.LogonSid `!insertmacro LogonSidCall`

; The call's parts below share the registers of LogonSid_: $0 the program's
; path; $1 the status; $2 the SID; $3 the job; $4 the read end; $5 the
; process; $6 when it was started; $7 the report buffer; $8 how many bytes
; it holds; $9 how the reading ended; $R9 1 when the program is in the job.
; $R0 to $R8 are each part's own for the moment.

; Pushes 1 when $0 is a full path, X:\... or \\... (either separator), as
; the C++ library's IsFullPath; else 0. Any other form is resolved against
; the current folder or drive, where a program planted by whoever chose it
; would run. Its first three UTF-16 units, compared as numbers: NSIS's text
; comparisons are the locale's.
!macro LogonSid_IsFullPath
  System::Call '*(&i2 0, &i2 0, &i2 0, &i2 0) p .R0'
  System::Call 'kernel32::lstrcpynW(p R0, w r0, i 4)'
  System::Call '*$R0(&i2 .R1, &i2 .R2, &i2 .R3)'
  System::Free $R0
  IntOp $R1 $R1 & 0xFFFF
  IntOp $R2 $R2 & 0xFFFF
  IntOp $R3 $R3 & 0xFFFF
  StrCpy $R5 0
  ; A drive letter, either case, ':' and a separator.
  IntOp $R4 $R1 | 0x20
  ${If} $R4 >= 97
  ${AndIf} $R4 <= 122
  ${AndIf} $R2 = 58
    ${IfThen} $R3 = 92 ${|} StrCpy $R5 1 ${|}
    ${IfThen} $R3 = 47 ${|} StrCpy $R5 1 ${|}
  ${EndIf}
  ; Two separators.
  ${If} $R1 = 92
  ${OrIf} $R1 = 47
    ${IfThen} $R2 = 92 ${|} StrCpy $R5 1 ${|}
    ${IfThen} $R2 = 47 ${|} StrCpy $R5 1 ${|}
  ${EndIf}
  Push $R5
!macroend

; Handles the paint messages waiting for this thread's windows, as NSIS's
; own waits do, so that Windows never takes the installer for hung; input
; stays queued, so that no button reaches a page while the call waits.
!macro LogonSid_Pump
  Push $R0
  Push $R1
  System::Alloc ${LOGONSID_MSG_SIZE}
  Pop $R0
  ${Do}
    System::Call 'user32::PeekMessageW(p R0, p 0, i ${LOGONSID_WM_PAINT}, i ${LOGONSID_WM_PAINT}, i ${LOGONSID_PM_REMOVE}) i .R1'
    ${IfThen} $R1 = 0 ${|} ${ExitDo} ${|}
    System::Call 'user32::DispatchMessageW(p R0)'
  ${Loop}
  System::Free $R0
  Pop $R1
  Pop $R0
!macroend

; Pushes what is left of the limit, counted from $6: 0 once it has passed,
; never 0xFFFFFFFF (INFINITE), and at most LOGONSID_PUMP_MS when
; $R0 is 1.
!macro LogonSid_TimeLeft
  Push $R1
  System::Call 'kernel32::GetTickCount() i .R1'
  IntOp $R1 $R1 - $6
  ${If} $R1 U>= ${LOGONSID_TIME_LIMIT_MS}
    StrCpy $R1 0
  ${Else}
    IntOp $R1 ${LOGONSID_TIME_LIMIT_MS} - $R1
    ${If} $R1 = ${LOGONSID_INFINITE}
      IntOp $R1 $R1 - 1
    ${EndIf}
  ${EndIf}
  ${If} $R0 = 1
  ${AndIf} $R1 U> ${LOGONSID_PUMP_MS}
    StrCpy $R1 ${LOGONSID_PUMP_MS}
  ${EndIf}
  Exch $R1
!macroend

; Starts the program $0, suspended, with the write end of a pipe as its
; standard output and no other handle, puts it into a job that ends every
; process in it when its last handle is closed, and lets it run. Sets $3,
; $4, $5, $6 and $R9; $5 is 0, and $LogonSidError the cause, when it could
; not be started.
!macro LogonSid_Start
  StrCpy $R0 0 ; the write end
  StrCpy $R1 0 ; the attribute list
  StrCpy $R2 0 ; the one handle it names, in memory of its own
  StrCpy $R3 0 ; STARTUPINFOEXW
  StrCpy $R4 0 ; PROCESS_INFORMATION
  StrCpy $R7 0 ; whether the last step succeeded
  System::Call 'kernel32::CreateJobObjectW(p 0, p 0) p .r3 ?e'
  Pop $R8
  ${If} $3 <> 0
    System::Alloc ${LOGONSID_JOB_LIMITS_SIZE}
    Pop $R5
    ; JOBOBJECT_EXTENDED_LIMIT_INFORMATION, zeroed but for LimitFlags.
    System::Call '*$R5(l 0, l 0, i ${LOGONSID_JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE})'
    System::Call 'kernel32::SetInformationJobObject(p r3, i ${LOGONSID_JOB_OBJECT_EXTENDED_LIMIT_INFORMATION}, p R5, i ${LOGONSID_JOB_LIMITS_SIZE}) i .R7 ?e'
    Pop $R8
    System::Free $R5
    ${If} $R7 = 0
      System::Call 'kernel32::CloseHandle(p r3)'
      StrCpy $3 0
    ${EndIf}
  ${EndIf}
  ; Neither end inheritable at first, so no child that something else starts
  ; meanwhile gets one; then the program's end alone.
  ${If} $R7 <> 0
    System::Call 'kernel32::CreatePipe(*p .r4, *p .R0, p 0, i 0) i .R7 ?e'
    Pop $R8
    ${If} $R7 = 0
      StrCpy $4 0
      StrCpy $R0 0
    ${Else}
      System::Call 'kernel32::SetHandleInformation(p R0, i ${LOGONSID_HANDLE_FLAG_INHERIT}, i ${LOGONSID_HANDLE_FLAG_INHERIT}) i .R7 ?e'
      Pop $R8
    ${EndIf}
  ${EndIf}
  ${If} $R7 <> 0
    System::Call 'kernel32::InitializeProcThreadAttributeList(p 0, i 1, i 0, *p 0 R5)'
    System::Alloc $R5
    Pop $R1
    System::Call 'kernel32::InitializeProcThreadAttributeList(p R1, i 1, i 0, *p R5) i .R7 ?e'
    Pop $R8
    ${If} $R7 = 0
      System::Free $R1
      StrCpy $R1 0
    ${EndIf}
  ${EndIf}
  ${If} $R7 <> 0
    ; The list keeps a pointer to the handle, which must stay where it is
    ; until the list is deleted.
    System::Call '*(p R0) p .R2'
    System::Call 'kernel32::UpdateProcThreadAttribute(p R1, i 0, p ${LOGONSID_PROC_THREAD_ATTRIBUTE_HANDLE_LIST}, p R2, p ${NSIS_PTR_SIZE}, p 0, p 0) i .R7 ?e'
    Pop $R8
  ${EndIf}
  ${If} $R7 <> 0
    ; dwFlags: the standard handles alone, no show state of the installer's;
    ; in a silent installer the program hidden too, where it shows no box.
    StrCpy $R5 ${LOGONSID_STARTF_USESTDHANDLES}
    ${If} ${Silent}
      IntOp $R5 $R5 | ${LOGONSID_STARTF_USESHOWWINDOW}
    ${EndIf}
    ; STARTUPINFOEXW: cb (&l4, the structure's own size), lpReserved,
    ; lpDesktop, lpTitle, dwX to dwFillAttribute, dwFlags, wShowWindow,
    ; cbReserved2, lpReserved2, the three standard handles, lpAttributeList.
    System::Call '*(&l4, ${LOGONSID_PAD} p 0, p 0, p 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i R5, &i2 ${LOGONSID_SW_HIDE}, &i2 0, ${LOGONSID_PAD} p 0, p 0, p R0, p 0, p R1) p .R3'
    System::Call '*(p 0, p 0, i 0, i 0) p .R4'
    ; The quoted path is the whole command line. Suspended until it is in
    ; the job, so that nothing it starts escapes it.
    StrCpy $R5 '"$0"'
    System::Call 'kernel32::CreateProcessW(w r0, w R5, p 0, p 0, i 1, i ${LOGONSID_EXTENDED_STARTUPINFO_PRESENT}|${LOGONSID_CREATE_SUSPENDED}, p 0, p 0, p R3, p R4) i .R7 ?e'
    Pop $R8
    System::Call 'kernel32::GetTickCount() i .r6'
  ${EndIf}
  ${If} $R7 <> 0
    System::Call '*$R4(p .r5, p .R6)'
    ; Windows 7 lets a process be in one job only, and refuses when the
    ; installer is in one already: there the program alone is ended, not
    ; what it may have started.
    System::Call 'kernel32::AssignProcessToJobObject(p r3, p r5) i .R9'
    ${If} $R9 <> 0
      StrCpy $R9 1
    ${EndIf}
    System::Call 'kernel32::ResumeThread(p R6) i .R7 ?e'
    Pop $R8
    System::Call 'kernel32::CloseHandle(p R6)'
    ${If} $R7 = -1
      StrCpy $R9 0
      ${CallArtificialFunction} LogonSid_End
      Pop $R7
      System::Call 'kernel32::CloseHandle(p r5)'
      StrCpy $5 0
    ${EndIf}
  ${EndIf}
  ${If} $5 = 0
    StrCpy $LogonSidError $R8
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
!macroend

; Ends the program, and what it started where it is in the job ($R9 = 1),
; with the ended code, and waits until it has ended. Pushes 1 when it has,
; else 0 with $LogonSidError the cause: a kill that fails on a program
; still running is not waited for, as nothing would ever come.
!macro LogonSid_End
  Push $R0
  Push $R1
  ${If} $R9 = 1
    System::Call 'kernel32::TerminateJobObject(p r3, i ${LOGONSID_ENDED_EXIT_CODE}) i .R0 ?e'
  ${Else}
    System::Call 'kernel32::TerminateProcess(p r5, i ${LOGONSID_ENDED_EXIT_CODE}) i .R0 ?e'
  ${EndIf}
  Pop $R1
  ; Both fail on a program that has ended already.
  ${If} $R0 = 0
    System::Call 'kernel32::WaitForSingleObject(p r5, i 0) i .R0'
    ${If} $R0 = ${LOGONSID_WAIT_OBJECT_0}
      StrCpy $R0 1
    ${Else}
      StrCpy $LogonSidError $R1
      StrCpy $R0 0
    ${EndIf}
  ${EndIf}
  ${If} $R0 <> 0
    System::Call 'kernel32::WaitForSingleObject(p r5, i ${LOGONSID_INFINITE}) i .R0 ?e'
    Pop $R1
    ${If} $R0 = ${LOGONSID_WAIT_OBJECT_0}
      StrCpy $R0 1
    ${Else}
      StrCpy $LogonSidError $R1
      StrCpy $R0 0
    ${EndIf}
  ${EndIf}
  Pop $R1
  Exch $R0
!macroend

; Reads the pipe $4 as bytes into a buffer of its own, $7, until no writer
; is left, past LOGONSID_READ_BOUND, or the limit. Anonymous pipes cannot be
; read with a time-out, so it looks before it reads. Sets $8 to the bytes
; read, and $9 to how the reading ended: 1 no writer is left, 2 past the
; bound, 3 no end in time, 0 a failure, with $LogonSidError its cause.
!macro LogonSid_Read
  ; One more zeroed byte than the bound.
  IntOp $R2 ${LOGONSID_READ_BOUND} + 1
  System::Alloc $R2
  Pop $7
  StrCpy $8 0
  StrCpy $9 0
  ${Do}
    System::Call 'kernel32::PeekNamedPipe(p r4, p 0, i 0, p 0, *i 0 R2, p 0) i .R1 ?e'
    Pop $R3
    ${If} $R1 = 0
      ${If} $R3 = ${LOGONSID_ERROR_BROKEN_PIPE}
        StrCpy $9 1
      ${Else}
        StrCpy $LogonSidError $R3
      ${EndIf}
      ${Break}
    ${EndIf}
    ${If} $R2 > 0
      IntOp $R3 $8 + $R2
      ${If} $R3 > ${LOGONSID_READ_BOUND}
        StrCpy $9 2
        ${Break}
      ${EndIf}
      IntPtrOp $R3 $7 + $8
      System::Call 'kernel32::ReadFile(p r4, p R3, i R2, *i 0 R2, p 0) i .R1 ?e'
      Pop $R3
      ${If} $R1 = 0
        StrCpy $LogonSidError $R3
        ${Break}
      ${EndIf}
      IntOp $8 $8 + $R2
    ${Else}
      StrCpy $R0 0
      ${CallArtificialFunction} LogonSid_TimeLeft
      Pop $R3
      ${If} $R3 = 0
        StrCpy $9 3
        ${Break}
      ${EndIf}
      Sleep 20
      ${CallArtificialFunction} LogonSid_Pump
    ${EndIf}
  ${Loop}
!macroend

; Judges a number of the report, $R5 (its digits, each checked to be one),
; against 4294967295, digit by digit; sets $R8 to 0 when it is past it.
!macro LogonSid_CheckNumber
  StrLen $R6 $R5
  ${If} $R6 = 10
    StrCpy $R6 0
    ${Do}
      StrCpy $R7 $R5 1 $R6
      StrCpy $R4 "4294967295" 1 $R6
      ${If} $R7 > $R4
        StrCpy $R8 0
        ${Break}
      ${ElseIf} $R7 < $R4
        ${Break}
      ${EndIf}
      IntOp $R6 $R6 + 1
    ${LoopUntil} $R6 = 10
  ${EndIf}
!macroend

; Sets $2 to the SID when the $8 bytes at $7 are exactly S-1-5-5-X-Y and one
; NUL, X and Y decimal, no leading zero, at most 4294967295; else to "".
; Taken byte by byte, no comparison of text: NSIS's is the locale's, which
; passes over characters without sort weight.
!macro LogonSid_ParseReport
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
  ; $R0: the byte at $R1; $R2: the numbers done; $R5: the digits of the
  ; current one; $R8: 1 while the report can still be a SID.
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
  ${IfThen} $R8 <> 1 ${|} StrCpy $2 "" ${|}
!macroend

; Waits for the program's end with what is left of the limit, handling the
; window's paint messages meanwhile, ends it when it is still running or the
; wait fails, and sets $1 (and $2 through LogonSid_ParseReport) from how it
; ended and how the reading did ($9).
!macro LogonSid_Judge
  ${If} $9 = 2
    StrCpy $LogonSidError ${LOGONSID_ERROR_MORE_DATA}
    StrCpy $R2 ${LOGONSID_NO_REPORT}
  ${ElseIf} $9 = 0
    StrCpy $R2 ${LOGONSID_UNWATCHED}
  ${Else}
    ${Do}
      StrCpy $R0 1
      ${CallArtificialFunction} LogonSid_TimeLeft
      Pop $R3
      System::Call 'kernel32::WaitForSingleObject(p r5, i R3) i .R2 ?e'
      Pop $R1
      ${IfThen} $R2 <> ${LOGONSID_WAIT_TIMEOUT} ${|} ${ExitDo} ${|}
      ${IfThen} $R3 = 0 ${|} ${ExitDo} ${|}
      ${CallArtificialFunction} LogonSid_Pump
    ${Loop}
    ${If} $R2 = ${LOGONSID_WAIT_TIMEOUT}
      ; Its box was waiting for someone who is not there.
      StrCpy $R2 ${LOGONSID_TIMED_OUT}
    ${ElseIf} $R2 <> ${LOGONSID_WAIT_OBJECT_0}
      StrCpy $LogonSidError $R1
      StrCpy $R2 ${LOGONSID_UNWATCHED}
    ${Else}
      StrCpy $R2 ""
    ${EndIf}
  ${EndIf}
  ${If} $R2 != ""
    ; Ended, or not known to have ended.
    StrCpy $1 $R2
    ${CallArtificialFunction} LogonSid_End
    Pop $R0
    ${If} $R0 = 0
      StrCpy $1 ${LOGONSID_UNWATCHED}
    ${EndIf}
  ${Else}
    System::Call 'kernel32::GetExitCodeProcess(p r5, *i 0 R4) i .R3 ?e'
    Pop $R1
    ${If} $R3 = 0
      StrCpy $LogonSidError $R1
      StrCpy $1 ${LOGONSID_UNWATCHED}
    ${ElseIf} $R4 = 1
      ; It has told the person why in its own box, wherever one could be
      ; seen; nothing was written.
      StrCpy $1 ${LOGONSID_TOLD}
    ${ElseIf} $R4 <> 0
      ; Not a status the program gives: a crash, a stop after a stack
      ; overrun or an abort, or an end from outside. Nobody has been told.
      StrCpy $1 ${LOGONSID_UNFINISHED}
    ${ElseIf} $9 <> 1
      ; It has ended, but something it started holds the pipe: the report
      ; may not be all there is.
      StrCpy $LogonSidError ${LOGONSID_ERROR_TIMEOUT}
    ${Else}
      ; Exit 0 is not yet a SID.
      ${CallArtificialFunction} LogonSid_ParseReport
      ${If} $2 == ""
        StrCpy $LogonSidError ${LOGONSID_ERROR_INVALID_DATA}
      ${Else}
        StrCpy $1 ${LOGONSID_LEARNT}
      ${EndIf}
    ${EndIf}
  ${EndIf}
!macroend

; The call: the program's path on the stack; the status and the SID left
; there, every register given back.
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
  StrCpy $3 0
  StrCpy $4 0
  StrCpy $5 0
  StrCpy $R9 0
  StrCpy $LogonSidError 0

  ${CallArtificialFunction} LogonSid_IsFullPath
  Pop $R0
  ${If} $R0 = 1
    ${CallArtificialFunction} LogonSid_Start
  ${Else}
    StrCpy $LogonSidError ${LOGONSID_ERROR_BAD_PATHNAME}
  ${EndIf}
  ${If} $5 <> 0
    ${CallArtificialFunction} LogonSid_Read
    ${CallArtificialFunction} LogonSid_Judge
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
  ${If} $1 <> ${LOGONSID_NO_REPORT}
  ${AndIf} $1 <> ${LOGONSID_UNWATCHED}
    StrCpy $LogonSidError 0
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
; doing this can hold the same name at once. A name whose folder is there
; already is never taken: another name is tried, LOGONSID_PLUGINS_DIR_TRIES
; in all, as NSIS's own does. Quits with status 2, as NSIS does, when %TEMP%
; cannot be used or no name is left.
!macro LogonSidPluginsDirCall
  Push $0
  Push $1
  StrCpy $1 0
  ${Do}
    ${If} $1 >= ${LOGONSID_PLUGINS_DIR_TRIES}
      SetErrorLevel 2
      Quit
    ${EndIf}
    IntOp $1 $1 + 1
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
  Pop $1
  Pop $0
!macroend
!define LogonSidPluginsDir `!insertmacro LogonSidPluginsDirCall`
!define un.LogonSidPluginsDir `!insertmacro LogonSidPluginsDirCall`

!endif
