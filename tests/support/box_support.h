// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Finding, reading and dismissing the program's error box on a real display;
// a test copy of the program is started as a parent does (child_process.h).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "child_process.h"

// How long a box may take to appear, and a child that shows one to end.
constexpr DWORD kBoxTimeLimitMs = kChildTimeLimitMs;

// The visible top-level window of the process (of any process when
// processId is 0) captioned "Install Bootstrap", or null when none appears
// within the time limit.
HWND WaitForBox(DWORD processId);

// The box's text (its static control 0xFFFF) and its buttons.
std::wstring BoxText(HWND box);
std::vector<HWND> BoxButtons(HWND box);
