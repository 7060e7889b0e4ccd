#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks NOTICES against the upstream sources' own words, read here from
the sources themselves (fetch-sources), not from the release step's tables:
for each group of members, every source file it names exists in its
upstream's tree and states the group's licence, by this check's own
reading of its header (a file that states nothing: mingw-w64's COPYING puts
it under the ZPL-2.1, Debian's copyright file puts GCC's under its runtime
licence); every copyright line the group gives is in one of its sources (or
in the file its rule names), and every copyright line a source's header
gives is in the group; a source whose notice must go with every copy
(HP's, SGI's, MIT's, Ryu's) has it in the group, line for line; and each
licence text that a source words itself (the LicenseRef-s, MIT, the ZPL as
COPYING words it) is in NOTICES as the source words it. Exits 1 naming each
thing that differs.

Usage: check_sources.py NOTICES SOURCES
  SOURCES: fetch-sources's folder (SOURCES/gcc, SOURCES/mingw-w64)
"""
import os
import re
import sys

RUNTIME = "GPL-3.0-or-later WITH GCC-exception-3.1"
# What a header says, in its own words, and what it means: (every phrase
# that must be there, the licence).
READINGS = [
    (("GCC Runtime Library Exception",), RUNTIME),
    (("GNU Lesser General Public", "version 2.1", "unlimited permission to link"),
     "LGPL-2.1-or-later WITH LicenseRef-glibc-soft-fp-exception"),
    (("GNU General Public License", "either version 2", "unlimited permission to link"),
     "GPL-2.0-or-later WITH GCC-exception-2.0"),
    (("Permission is hereby granted, free of charge",), "MIT"),
    (("Apache License", "Boost Software License"), "Apache-2.0 OR BSL-1.0"),
    (("Hewlett-Packard Company makes no representations",), "LicenseRef-HP"),
    (("Silicon Graphics makes no representations",), "LicenseRef-SGI"),
    (("LUCENT DISCLAIMS ALL WARRANTIES",), "LicenseRef-Lucent"),
    (("Keith Marshall", "without restriction of copyright"), "LicenseRef-Keith-Marshall"),
]
PUBLIC_DOMAIN = re.compile(r"placed in the Public Domain|offered for use in the public domain", re.I)
# Words of a statement none of the readings above reads: a header with them
# states something, so its upstream's rule for silence does not apply.
UNREAD = re.compile(r"\bcopyright\b|\blicen[sc]e[sd]?\b|\bpermission\b|\bpublic domain\b", re.I)
# The licences whose notice must go with every copy, word for word.
VERBATIM = {"LicenseRef-HP", "LicenseRef-SGI", "MIT", "Apache-2.0 OR BSL-1.0"}
HEADER = 6000


def plain_lines(text):
    """The text's lines with comment marks and indentation dropped, empty
    ones left out."""
    lines = []
    for line in text.splitlines():
        line = re.sub(r"^\s*(/\*+|\*+/|//+|\*+(?!/)|;+)?", "", line)
        line = re.sub(r"\*+/\s*$", "", line).strip()
        if line:
            lines.append(line)
    return lines


def words(text):
    return " ".join(" ".join(plain_lines(text)).split())


def stated(header, upstream):
    """The licence terms a header states, by this check's reading; for a
    header that states nothing, its upstream's rule."""
    said = words(header)
    terms = {licence for phrases, licence in READINGS if all(p in said for p in phrases)}
    if not terms and PUBLIC_DOMAIN.search(said):
        terms.add("LicenseRef-public-domain")
    if not terms and UNREAD.search(said):
        terms.add("terms this check does not read")
    if not terms:
        terms.add(RUNTIME if upstream == "gcc" else "ZPL-2.1")
    return terms


def copyright_lines(header):
    """The copyright lines a header gives: after "Copyright (C)" to the end
    of its line, with the next line where that holds only years (HP's and
    SGI's name their holder on a line of its own)."""
    lines = plain_lines(header)
    found = []
    for number, line in enumerate(lines):
        given = re.match(r"Copyright (?:\([cC]\) ?)?(\d.*)$", line)
        if not given:
            continue
        text = given.group(1)
        if re.fullmatch(r"[\d, -]+", text) and number + 1 < len(lines):
            text += " " + lines[number + 1]
        found.append(" ".join(text.rstrip(".").split()))
    return found


def read_groups(notices):
    """The groups of NOTICES's components: licence, origin, copyright
    lines, sources (each a tuple of alternatives) and verbatim notices."""
    groups = []
    current = None
    field = None
    for line in notices.split("\nLicence texts\n", 1)[0].splitlines():
        head = re.match(r"^  (\S.*) \((\S+) [0-9.]+'s sources\)$", line)
        if head:
            current = {"licence": head.group(1), "upstream": head.group(2), "copyright": [], "sources": [],
                       "notices": [], "stubs": []}
            groups.append(current)
            field = None
            continue
        if current is None:
            continue
        if line.startswith("    Copyright: "):
            current["copyright"].append(line[len("    Copyright: "):])
            field = "copyright"
        elif line.startswith("      ") and field == "copyright":
            current["copyright"][-1] += " " + line.strip()
        elif line.startswith("    Sources: "):
            current["sources"].append(line[len("    Sources: "):])
            field = "sources"
        elif line.startswith("      ") and field == "sources":
            current["sources"].append(line.strip())
        elif line.startswith("    |"):
            if field != "notice":
                current["notices"].append([])
            current["notices"][-1].append(line[6:])
            field = "notice"
        elif line.startswith("    Import stubs: "):
            current["stubs"].append(line.strip())
            field = "stubs"
        elif line.startswith("    ") and field == "stubs":
            current["stubs"][-1] += " " + line.strip()
        else:
            field = None
    for group in groups:
        listed = " ".join(group["sources"])
        group["sources"] = [tuple(s.split(" or ")) for s in re.split(r",\s*", listed) if s]
        group["notices"] = ["\n".join(n) for n in group["notices"]]
        group["definitions"] = [found.groups() for found in
                                (re.search(r"exports: (\S+), or (\S+) where", stubs) for stubs in group["stubs"]) if found]
        if len(group["definitions"]) != len(group["stubs"]):
            group["definitions"].append(("import stubs whose definition files NOTICES does not name",))
    return groups


def read_texts(notices):
    return {found.group(1): found.group(2) for found in
            re.finditer(r"^--- (\S+) ---\n(.*?)(?=^--- |\Z)", notices, re.M | re.S)}


def main(notices_path, sources):
    with open(notices_path, encoding="utf-8") as file:
        notices = file.read()
    trees = {"GCC": os.path.join(sources, "gcc"), "mingw-w64": os.path.join(sources, "mingw-w64")}
    texts = read_texts(notices)
    failures = []
    checked = 0

    def read(upstream, path):
        full = os.path.join(trees[upstream], path)
        if not os.path.isfile(full):
            failures.append("%s: no such file in %s's sources" % (path, upstream))
            return None
        with open(full, encoding="utf-8", errors="replace") as file:
            return file.read()

    rule_files = {"mingw-w64": [read("mingw-w64", "COPYING"), read("mingw-w64", "DISCLAIMER")],
                  "GCC": [open(path, encoding="utf-8").read() for path in
                          ("/usr/share/doc/gcc-mingw-w64-base/copyright",) if os.path.exists(path)]}
    for group in read_groups(notices):
        upstream = group["upstream"]
        if upstream not in trees:
            failures.append("%s: an upstream this check cannot read" % upstream)
            continue
        licence = set(re.split(r" AND (?![^()]*\))", group["licence"]))
        licence = {term.strip("()") if " OR " in term else term for term in licence}
        headers = []
        for alternatives in group["sources"]:
            for path in alternatives:
                text = read(upstream, path)
                if text is None:
                    continue
                checked += 1
                header = text[:HEADER]
                headers.append((path, header))
                terms = stated(header, "gcc" if upstream == "GCC" else "mingw-w64")
                if terms != licence:
                    failures.append("%s: NOTICES says %s, where it states %s" % (path, group["licence"], " AND ".join(sorted(terms))))
                for line in copyright_lines(header):
                    if line not in [" ".join(l.rstrip(".").split()) for l in group["copyright"]]:
                        failures.append("%s: its copyright line \"%s\" is not in NOTICES" % (path, line))
                for name in licence & VERBATIM:
                    notice = [n for n in group["notices"] if plain_lines(n) and
                              is_within(plain_lines(n), plain_lines(header))]
                    if not notice:
                        failures.append("%s: its notice (%s) is not in NOTICES word for word" % (path, name))
        for definitions in group["definitions"]:
            present = [path for path in definitions if os.path.isfile(os.path.join(trees[upstream], path))]
            if not present:
                failures.append("%s: none of these definition files is in %s's sources" % (" or ".join(definitions), upstream))
            for path in present:
                checked += 1
                header = read(upstream, path)[:HEADER]
                headers.append((path, header))
                terms = stated(header, "mingw-w64")
                if terms != licence:
                    failures.append("%s: NOTICES says %s, where it states %s" % (path, group["licence"], " AND ".join(sorted(terms))))
        said = words(" ".join(h for _, h in headers) + " ".join(t for t in rule_files[upstream] if t))
        for line in group["copyright"]:
            if " ".join(line.split()) not in said:
                failures.append("%s group: the copyright line \"%s\" is in none of its sources" % (group["licence"], line))
        for notice in group["notices"]:
            if not any(is_within(plain_lines(notice), plain_lines(h)) for _, h in headers):
                failures.append("%s group: a notice that none of its sources gives:\n%s" % (group["licence"], notice))
    # The licence texts that sources word themselves.
    worded = {"ZPL-2.1": ("mingw-w64", "COPYING"), "LicenseRef-public-domain": ("mingw-w64", "DISCLAIMER.PD"),
              "LicenseRef-Lucent": ("mingw-w64", "mingw-w64-crt/gdtoa/dmisc.c"),
              "LicenseRef-Keith-Marshall": ("mingw-w64", "mingw-w64-crt/stdio/mingw_vsnprintf.c"),
              "LicenseRef-HP": ("GCC", "libstdc++-v3/src/c++98/tree.cc"),
              "LicenseRef-SGI": ("GCC", "libstdc++-v3/src/c++98/tree.cc"),
              "MIT": ("GCC", "libstdc++-v3/src/c++17/fast_float/fast_float.h")}
    for name, (upstream, path) in worded.items():
        if name in texts:
            source = read(upstream, path)
            if source is not None and words(texts[name]) not in words(source):
                failures.append("%s: its text in NOTICES is not %s's words" % (name, path))
            if name == "ZPL-2.1" and source is not None and words(texts[name]) != words(source):
                failures.append("ZPL-2.1: its text in NOTICES is not the whole of COPYING")
    if not checked:
        failures.append("NOTICES names no source file: the check would prove nothing")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


def is_within(part, whole):
    """True when the lines PART stand in WHOLE, one after another."""
    return any(whole[start:start + len(part)] == part for start in range(len(whole) - len(part) + 1))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("Usage: ", 1)[1])
    main(*sys.argv[1:])
