#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks how the notices' rules read a made-up table of what sources
state: a file that states two licences is under both, with both notes and
its own copyright lines after the rule's; a notice it asks for is given
verbatim; a file of no statement takes its rule's licence and copyright
line; a file whose terms were not read, or that is not in the table, is
refused, naming it; of two definition files that may have given an import
library's stubs, those the tree has must state the same; an installed
header stands in whichever of the two header trees the table holds; and a
DWARF line table without line numbers gives no code from its file entry 1.
Exits 1 naming each case that differs.

Usage: check_rules.py
"""
import os
import sys
import types

sys.dont_write_bytecode = True  # the checkout gets no __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/release"))
import linked_components as lc  # noqa: E402

MADE_UP = types.SimpleNamespace(
    __file__="made_up.py",
    VERSION="1.0",
    STATEMENTS={
        "none": {"expression": "ZPL-2.1", "copyright": "2009 the project", "why": "States nothing."},
        "pd": {"expression": "LicenseRef-public-domain", "why": "Public domain."},
        "notice": {"expression": "LicenseRef-notice", "why": "A notice."},
    },
    TEXTS={"ZPL-2.1": "ZPL's text.\n", "LicenseRef-public-domain": "PD's text.\n", "LicenseRef-notice": "Its text.\n"},
    NOTICES={"the-notice": "Copyright 1994 Someone\n\nIts text.\n"},
    SOURCES="""
crt/two.c none,notice the-notice | 1994 Someone
crt/silent.c none
crt/pd.c pd
crt/odd.c unread
mingw-w64-crt/lib-common/one.def.in none
mingw-w64-crt/lib-common/both.def.in none
mingw-w64-crt/lib32/both.def pd
mingw-w64-headers/include/only.h pd
""")

DWARF_WITHOUT_LINES = """
  Offset:                      0
  DWARF Version:               5

 The Directory Table (offset 0x22, lines 2, columns 1):
  Entry	Name
  0	(indirect line string, offset: 0x26): /build
  1	(indirect line string, offset: 0x41): /usr/include

 The File Name Table (offset 0x38, lines 2, columns 2):
  Entry	Dir	Name
  0	0	(indirect line string, offset: 0x77): natstart.c
  1	1	(indirect line string, offset: 0x82): combaseapi.h

 No Line Number Statements.
"""


def refused(call, *words):
    try:
        call()
    except lc.LinkError as error:
        return all(word in str(error) for word in words)
    return False


def main():
    upstream = lc.Upstream("made-up", MADE_UP, lc.read_statements(MADE_UP.SOURCES))
    lc.MINGW_W64 = upstream
    component = lc.Component("made-up-dev", "1.0-1", "all", "made-up", "1.0", "Someone <someone@example.org>")
    texts = {}
    two = lc.source_terms(upstream, "made-up-dev", "crt/two.c", "two.o", texts)
    silent = lc.source_terms(upstream, "made-up-dev", "crt/silent.c", "silent.o", texts)
    target = lc.TARGETS[0]
    path = "/usr/%s/lib/libboth.a" % target.triple
    lc.credit_stubs(component, "/usr/%s/lib/libone.a" % target.triple, 3, texts)
    cases = [
        ("a file of two statements is under both, with both notes",
         (two.expression, two.note) == ("LicenseRef-notice AND ZPL-2.1", "States nothing. A notice.")),
        ("a file's own copyright lines, then its rule's", two.copyright == ("1994 Someone", "2009 the project")),
        ("the notice a file asks for, verbatim", two.notices == (MADE_UP.NOTICES["the-notice"],)),
        ("a file of no statement, under its rule's licence and copyright line",
         (silent.expression, silent.copyright, silent.notices) == ("ZPL-2.1", ("2009 the project",), ())),
        ("each licence named, with its text",
         texts == {name: MADE_UP.TEXTS[name] for name in ("ZPL-2.1", "LicenseRef-notice")}),
        ("a file whose terms were not read, refused",
         refused(lambda: lc.source_terms(upstream, "made-up-dev", "crt/odd.c", "odd.o", {}), "odd.o", "crt/odd.c", "not yet read")),
        ("a file not in the table, refused",
         refused(lambda: lc.source_terms(upstream, "made-up-dev", "crt/gone.c", "gone.o", {}), "gone.o", "crt/gone.c")),
        ("stubs under the one definition file the tree has",
         [(s.count, s.terms.expression) for s in component.stubs] == [(3, "ZPL-2.1")]),
        ("stubs whose two definition files state differently, refused",
         refused(lambda: lc.credit_stubs(component, path, 1, {}), "libboth.a", "both.def.in")),
        ("an installed header in the header tree the table holds",
         lc.tree_path("/usr/share/mingw-w64/include/only.h", target) == "mingw-w64-headers/include/only.h"),
        ("a unit without line numbers gives code from its own source alone",
         lc.line_table_sources(DWARF_WITHOUT_LINES, "natstart.o") == {"/build/natstart.c"}),
    ]
    failures = [name for name, holds in cases if not holds]
    for name in failures:
        print("differs: " + name)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
