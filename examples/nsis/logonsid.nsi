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
;   11  logonsid.exe found no logon SID and has already told the user why
;   12  no answer within the time limit (its error box was left unanswered)
;   13  logonsid.exe could not be started, or its report is unusable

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

Section
  ; $PLUGINSDIR is a fresh folder of the installer's own under %TEMP%, which
  ; NSIS deletes when the installer ends.
  InitPluginsDir
  File "/oname=$PLUGINSDIR\logonsid.exe" "${LOGONSID}"

  ; No arguments. /MBCS: the report is 7-bit ASCII, never to be taken for
  ; UTF-16. The path is quoted, since $PLUGINSDIR may hold spaces.
  nsExec::ExecToStack /MBCS /TIMEOUT=${LOGONSID_TIMEOUT_MS} '"$PLUGINSDIR\logonsid.exe"'
  Pop $0 ; the exit status, or "timeout", or "error"
  Pop $1 ; what it wrote: NSIS strings end at the first NUL, so the SID arrives without it

  ${If} $0 == "timeout"
    ; nsExec has ended it. Its box was waiting for someone who is not there.
    DetailPrint "logonsid.exe gave no answer within ${LOGONSID_TIMEOUT_MS} ms"
    SetErrorLevel 12
    Quit
  ${ElseIf} $0 == "1"
    ; It has shown the user why in its own box; nothing was written.
    DetailPrint "logonsid.exe found no logon SID"
    SetErrorLevel 11
    Quit
  ${ElseIf} $0 != "0"
    DetailPrint "logonsid.exe could not be run: $0"
    SetErrorLevel 13
    Quit
  ${EndIf}

  ; Exit 0 is not yet a SID: with no standard output the write may have
  ; failed. A logon SID's text starts with S-1-5-5-.
  StrCpy $2 $1 8
  ${If} $2 != "S-1-5-5-"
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
