// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The error box: where it may be shown, and the box itself. A box where no
// one can see it would be waited on forever, and one beside a redirection
// could run code from the program's folder; so these rules come first, in
// this order, each asked only where the ones before it left the box in:
//
// 1. A file or folder named <the program's full path>.local: no box. It is
//    asked before anything loads user32. A path too long for the check, or a
//    look-up that fails for any reason but "not found", counts as one there.
// 2. Session 0 (a service, a deployment tool running as SYSTEM): no box.
// 3. A window station without WSF_VISIBLE (one a parent made for itself): no
//    box.
// 4. A desktop that is not the input desktop (one a sandbox, an agent or a
//    kiosk shell made), the names compared without regard to case: no box,
//    unless a screen saver is running. Where the input desktop cannot be
//    opened (a locked workstation's secure desktop takes the input), the box
//    is kept.
// 5. Where any of this cannot be told, the box is taken to be seen.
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
