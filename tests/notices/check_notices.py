#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks that every licence NOTICES names, and every licence a component
of the bill of materials names, has its text in NOTICES: a heading
"--- NAME ---" followed by text. Exits 1 naming each licence without one.

Usage: check_notices.py NOTICES SBOM
"""
import json
import re
import sys

WORDS = ("AND", "OR", "WITH")


def names_in(expression):
    return {name for name in re.findall(r"[A-Za-z0-9.+-]+", expression) if name not in WORDS}


def main(notices_path, sbom_path):
    with open(notices_path, encoding="utf-8") as file:
        text = file.read()
    named = set()
    for line in text.split("\nLicence texts\n", 1)[0].splitlines():
        if line.startswith("Licence: "):
            named |= names_in(line[len("Licence: "):])
        found = re.match(r"^  (\S.*?) \(\S+ [0-9.]+'s sources\)$", line)
        if found:
            named |= names_in(found.group(1))
    with open(sbom_path, encoding="utf-8") as file:
        bom = json.load(file)
    components = list(bom.get("components", []))
    while components:
        component = components.pop()
        components.extend(component.get("components", []))
        for licence in component.get("licenses", []):
            given = licence.get("license", {})
            named |= names_in(licence.get("expression", "") or given.get("id", "") or given.get("name", ""))
    texts = {}
    for found in re.finditer(r"^--- (\S+) ---\n(.*?)(?=^--- |\Z)", text, re.M | re.S):
        texts[found.group(1)] = found.group(2).strip()
    missing = sorted(name for name in named if not texts.get(name))
    for name in missing:
        print("%s is named, but NOTICES holds no text of it" % name)
    if not named:
        print("NOTICES names no licence: the check would prove nothing")
    sys.exit(1 if missing or not named else 0)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("Usage: ", 1)[1])
    main(*sys.argv[1:])
