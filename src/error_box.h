// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The error box: where it may be shown, and the box itself. A box where no
// one can see it would be waited on forever, and one beside a redirection
// could run code from the program's folder; so these rules come first, in
// the order the code asks them, one function each, each asked only where the
// ones before it left the box in:
//
// 1. A file or folder named <the program's full path>.local: no box. It is
//    asked with a buffer that holds any path Windows allows; only a look-up
//    that truly fails (the program's own path cannot be had, or the look-up
//    fails for any reason but "not found") counts as one there.
// 2. Session 0 (a service, a deployment tool running as SYSTEM): no box.
//    Where the session cannot be told, the box is kept.
// 3. A parent that asked for the program's windows hidden: STARTUPINFO with
//    STARTF_USESHOWWINDOW and wShowWindow SW_HIDE, as NSIS's nsExec passes
//    them: no box. Microsoft's ShowWindow page documents that a process's
//    first ShowWindow takes the show state its parent passed; that a message
//    box takes it is neither documented nor measured (Wine ignores
//    wShowWindow). Every other show state, and none, keeps the box.
// 4. A window station without WSF_VISIBLE (one a parent made for itself): no
//    box. Where the station cannot be told, the box is kept.
// 5. The desktops, the names compared without regard to case:
//    - On Default, where the person who logged on works, the box is kept
//      whatever desktop takes the input: that person comes back to Default
//      from Winlogon's desktop (a locked workstation, Ctrl+Alt+Del, a UAC
//      prompt) and from a secure screen saver's desktop. The input desktop is
//      then not asked about.
//    - On any other desktop (one a sandbox, an agent or a kiosk shell made),
//      no box unless that desktop is the input desktop.
//    - Where the input desktop cannot be opened or named (a token that may
//      not read it, such as a restricted one or one from outside the
//      interactive session), the box is kept only on Default. It is opened
//      with DESKTOP_READOBJECTS alone.
//    - Where the program's own desktop cannot be named, the box is kept.
//
// Rules 1 to 3 ask kernel32 alone, before anything loads user32. Rule 4's
// first call is the program's first to user32, which
// process_setup/deferred_user32.cpp loads then, with every call in
// process_setup/user32_calls.h or none: without them the station and the
// desktops cannot be told, and MessageBoxW fails too, so there is no box.
//
// Where the box is left out, the failure goes on as after a dismissed one.
#pragma once

#include <windows.h>

// Shows the system's text for the error in a modal box captioned
// "Install Bootstrap", unless the rules above leave it out. True once the
// person has dismissed it; false at once where there is no box.
bool ShowErrorBox(DWORD error);
