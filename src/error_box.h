// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The error box: where it may be shown, and the box itself. A box where no
// one can see it would be waited on forever, and one beside a redirection
// could run code from the program's folder; so these rules come first, in
// this order, each asked only where the ones before it left the box in:
//
// 1. A file or folder named <the program's full path>.local: no box. It is
//    asked before anything loads user32, with a buffer that holds any path
//    Windows allows; only a look-up that truly fails (the program's own path
//    cannot be had, or the look-up fails for any reason but "not found")
//    counts as one there.
// 2. Session 0 (a service, a deployment tool running as SYSTEM): no box.
// 3. A window station without WSF_VISIBLE (one a parent made for itself): no
//    box.
// 4. The desktops, the names compared without regard to case:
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
// 5. Where the session or the station cannot be told, the box is taken to
//    be seen.
// 6. User32 and every call in process_setup/user32_calls.h are had together
//    or not at all: without them, no box.
//
// Where the box is left out, the failure goes on as after a dismissed one.
#pragma once

#include <windows.h>

// Shows the system's text for the error in a modal box captioned
// "Install Bootstrap", unless the rules above leave it out. True once the
// person has dismissed it; false at once where there is no box.
bool ShowErrorBox(DWORD error);
