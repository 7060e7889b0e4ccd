# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The release check's parts, one job a module, which
scripts/release/verify-release runs in the order of docs/releasing.md
("Checking a release"): each refuses by raising common.Refused."""
