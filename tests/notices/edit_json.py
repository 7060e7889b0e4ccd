#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Writes a changed copy of a bill of materials, for the tests' table of
tampered files: runs the Python statements CODE with bom (the bill),
packages (its components of Debian's packages, in order) and part (the
components of archives and objects within them, by name, the last of each
name) in scope.

Usage: edit_json.py IN OUT CODE
"""
import copy  # noqa: F401  for CODE
import json
import sys


def main(source, target, code):
    with open(source, encoding="utf-8") as file:
        bom = json.load(file)
    packages = [c for c in bom["components"] if c["type"] == "library"]
    part = {p["name"]: p for c in packages for p in c.get("components", [])}
    exec(code, {"bom": bom, "packages": packages, "part": part, "copy": copy})
    with open(target, "w", encoding="utf-8") as file:
        json.dump(bom, file, indent=2)
        file.write("\n")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("Usage: ", 1)[1])
    main(*sys.argv[1:])
