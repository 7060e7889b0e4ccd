// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// The user32 calls the error box and its checks make, the one list of them:
// USER32_CALL(name, argumentBytes), where argumentBytes is what the 32-bit
// import slot's name carries after its "@". A file that defines USER32_CALL
// includes this one to expand it; deferred_user32.cpp fills a slot for each.
USER32_CALL(MessageBoxW, 16)
USER32_CALL(GetProcessWindowStation, 0)
USER32_CALL(GetUserObjectInformationW, 20)
USER32_CALL(GetThreadDesktop, 4)
USER32_CALL(OpenInputDesktop, 12)
USER32_CALL(CloseDesktop, 4)
