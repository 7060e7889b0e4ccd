#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks a bill of materials' linked components against this machine's
Debian: each purl names an installed package at dpkg-query's version and
architecture, and each licence expression is what the package's copyright
file gives the component's source files (Debian's machine-readable file for
mingw-w64; for GCC's runtime, the Runtime Library Exception that GCC's file
states for it). Exits 1 naming each component that differs.

Usage: check_sbom.py SBOM PURLS
  PURLS: the purls as packageurl-js read them (validate_sbom.js's output)
"""
import json
import os
import re
import subprocess
import sys

from debian import copyright as dep5

# No __pycache__ left beside the release's modules, in the checkout.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/release"))
from linked_components import SPDX_NAMES  # noqa: E402  the one table of names

GCC_EXPRESSION = "GPL-3.0-or-later WITH GCC-exception-3.1"


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Version}\t${Architecture}\t${source:Package}", package],
                            capture_output=True, text=True)
    return result.stdout.split("\t") if result.returncode == 0 else None


def debian_names(package, sources):
    with open("/usr/share/doc/%s/copyright" % package, encoding="utf-8") as text:
        copyright = dep5.Copyright(text, strict=False)
    names = set()
    for source in sources:
        # An installed header stands in the tree's headers.
        source = re.sub(r"^/usr/([^/]+-w64-mingw32|share/mingw-w64)/include/", "mingw-w64-headers/crt/", source)
        paragraph = copyright.find_files_paragraph(source)
        names |= {SPDX_NAMES.get(word, word) for word in paragraph.license.synopsis.split()
                  if word.lower() not in ("and", "or")}
    return names


def main(sbom_path, purls_path):
    with open(sbom_path, encoding="utf-8") as file:
        bom = json.load(file)
    with open(purls_path, encoding="utf-8") as file:
        purls = {entry["ref"]: entry for entry in map(json.loads, file)}
    failures = []
    libraries = [c for c in bom["components"] if c["type"] == "library"]
    if not libraries:
        failures.append("no linked component at all")
    for component in libraries:
        ref = component["bom-ref"]
        purl = purls.get(ref)
        facts = installed(component["name"])
        if purl is None or facts is None:
            failures.append("%s: no purl, or %s is not installed" % (ref, component["name"]))
            continue
        version, arch, source = facts
        if (purl["type"], purl["namespace"], purl["name"]) != ("deb", "debian", component["name"]):
            failures.append("%s: the purl names %s/%s/%s" % (ref, purl["type"], purl["namespace"], purl["name"]))
        if purl["version"] != version or purl["arch"] != arch:
            failures.append("%s: the purl says %s %s, dpkg-query %s %s" % (ref, purl["version"], purl["arch"], version, arch))
        expression = component["licenses"][0]["expression"]
        if source == "gcc-mingw-w64":
            with open("/usr/share/doc/%s/copyright" % component["name"], encoding="utf-8") as text:
                stated = "GCC RUNTIME LIBRARY EXCEPTION\n\nVersion 3.1," in text.read()
            if expression != GCC_EXPRESSION or not stated:
                failures.append("%s: %s, where GCC's copyright file gives %s" % (ref, expression, GCC_EXPRESSION))
        else:
            properties = {p["name"]: p["value"] for p in component.get("properties", [])}
            sources = properties.get("logonsid:sources", "").split()
            given = debian_names(component["name"], sources)
            named = set(re.findall(r"[A-Za-z0-9.+-]+", expression)) - {"AND", "OR", "WITH"}
            if not sources or named != given:
                failures.append("%s: %s, where Debian's copyright file gives its sources %s"
                                % (ref, expression, " AND ".join(sorted(given))))
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("Usage: ", 1)[1])
    main(*sys.argv[1:])
