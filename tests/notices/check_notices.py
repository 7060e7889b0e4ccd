#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks that every licence NOTICES names, and every licence a component
of the bill of materials names, has its text in NOTICES: a heading
"--- NAME ---" followed by text; and that each LicenseRef- the bill defines
(its property logonsid:licence-text:NAME) has NOTICES's text, or, where
SPDX cannot say what NOTICES names (an exception it does not list),
NOTICES's texts of what the definition's "--- NAME ---" parts name. Exits 1
naming each licence without one.

Usage: check_notices.py NOTICES SBOM
"""
import json
import re
import sys

WORDS = ("AND", "OR", "WITH")
DEFINITION = "logonsid:licence-text:"
OWN = "Zlib"  # logonsid's own licence, which the bill names too: its text is the release's LICENSE
SECTION = re.compile(r"^--- (\S+) ---\n(.*?)(?=^--- |\Z)", re.M | re.S)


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
    texts = {found.group(1): found.group(2).strip() for found in SECTION.finditer(text)}
    differing = []
    for definition in bom.get("properties", []):
        if not definition["name"].startswith(DEFINITION):
            continue
        name = definition["name"][len(DEFINITION):]
        parts = {found.group(1): found.group(2) for found in SECTION.finditer(definition["value"])}
        if parts:
            named.discard(name)
        for part, part_text in (parts or {name: definition["value"]}).items():
            named.add(part)
            if part in texts and texts[part].split() != part_text.split():
                differing.append("the bill's %s gives %s another text than NOTICES" % (name, part))
    missing = sorted(name for name in named - {OWN} if not texts.get(name))
    for name in missing:
        print("%s is named, but NOTICES holds no text of it" % name)
    for line in differing:
        print(line)
    if not named:
        print("NOTICES names no licence: the check would prove nothing")
    sys.exit(1 if missing or differing or not named else 0)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("Usage: ", 1)[1])
    main(*sys.argv[1:])
