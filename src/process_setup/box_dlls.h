// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The DLLs that user32 and the themed controls load by bare name while a box
// is shown, some of them as delay-loaded imports, the one list of them:
// BOX_DLL(L"file name"), one a line, in the order they are loaded. Loaded
// from the system directory ahead of user32, they are found among the loaded
// modules when asked for by name, and no search takes place: that holds where
// the DLL search cannot be restricted (Windows 7 without KB2533623) and for
// loaders that do not apply the restriction to delay-loaded imports (Wine's).
// A file that defines BOX_DLL includes this one to expand it; the executable's
// check reads the names from here.
BOX_DLL(L"imm32.dll")
BOX_DLL(L"version.dll")
BOX_DLL(L"uxtheme.dll")
BOX_DLL(L"dwmapi.dll")
BOX_DLL(L"msimg32.dll")
