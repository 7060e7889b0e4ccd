#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks how the notices read a made-up DEP-5 file: a file that two
paragraphs name by patterns of their own is credited with both paragraphs'
copyright lines and takes the last one's licence; a file that one names has
that one's; a file that only the fall-back (Files: *) names has the
fall-back's. Exits 1 naming each case that differs.

Usage: check_paragraphs.py
"""
import io
import os
import sys

sys.dont_write_bytecode = True  # the checkout gets no __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/release"))
from debian import copyright as dep5  # noqa: E402
import linked_components as lc  # noqa: E402

MADE_UP = """\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/

Files: *
Copyright: 2001 Fall-back Authors
License: ZPL-2.1

Files: stdio/*.c
Copyright: 2002 First Explicit
License: Lucent

Files: stdio/two.c misc/other.c
Copyright: 2003 Second Explicit
 2004 Second Again
License: Keith-Marshall

License: Lucent
 Lucent's text.

License: Keith-Marshall
 Keith Marshall's text.

License: ZPL-2.1
 ZPL's text.
"""

# file | licence | copyright lines
CASES = [
    ("stdio/two.c", "Keith-Marshall", ("2002 First Explicit", "2003 Second Explicit", "2004 Second Again")),
    ("stdio/one.c", "Lucent", ("2002 First Explicit",)),
    ("misc/other.c", "Keith-Marshall", ("2003 Second Explicit", "2004 Second Again")),
    ("misc/plain.c", "ZPL-2.1", ("2001 Fall-back Authors",)),
]


def main():
    copyright = lc.copyright_patterns(dep5.Copyright(io.StringIO(MADE_UP), strict=False))
    failures = 0
    for name, licence, lines in CASES:
        paragraph, credited = lc.copyright_terms(copyright, name)
        if (paragraph.license.synopsis, credited) != (licence, lines):
            print("%s: %s %s, where %s %s" % (name, paragraph.license.synopsis, credited, licence, lines))
            failures += 1
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
