// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// Text conversions for the report and the error box.
#pragma once

#include <windows.h>

#include <string>

// The system's message text for a Windows error code, exactly as FormatMessageW
// delivers it (a closing line end included). When the system has no text for
// the code, a short text that names the code instead.
std::wstring SystemErrorText(DWORD error);

// The UTF-16 code units of text that fit in 7 bits, one byte each; every other
// unit, each half of a surrogate pair included, is dropped without replacement.
std::string NarrowToAscii(const std::wstring& text);
