// SPDX-FileCopyrightText: 2026 the logonsid authors
// SPDX-License-Identifier: Zlib
// What a test tells the example's doubles (example_doubles.h).
#pragma once

// From now on, every TerminateJobObject and TerminateProcess fails with
// ERROR_ACCESS_DENIED and ends nothing, as for a program that cannot be ended;
// false passes them through again.
void FailKills(bool fail);
