# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Takes from the integration guide every snippet an author is told to copy.

The guide marks each with an HTML comment (which a reader does not see) on
the line before its fenced block:

  <!-- snippet FILE, program PATH -->  the block is FILE, saved in the
      folder the release's zip was unpacked into; PATH, written exactly as in
      the block and there exactly once, is the program's path, the one thing
      an author changes (and the test fills in)
  <!-- build FILE -->  the block is the shell line that builds FILE there
  <!-- run FILE -->    the block is the command line that runs what it
      built, from that folder

Every snippet has one build line and one run line, every build and run
line a snippet, and every fenced block of the guide a mark: one left
unmarked would be a snippet no test builds. Writes FOLDER/FILE, FOLDER/FILE.build and FOLDER/FILE.run
for each, and prints FILE, a tab and PATH, one snippet a line.
Usage: extract_snippets.py GUIDE FOLDER
"""
import os
import re
import sys

MARKER = re.compile(r"^<!-- (snippet|build|run) ([^ ,]+)(?:, program (.+))? -->$")
FENCE = re.compile(r"^```")


def blocks(lines):
    """(line number, kind, file, program, text) for each marked block."""
    number = 0
    while number < len(lines):
        marker = MARKER.match(lines[number])
        number += 1
        if FENCE.match(lines[number - 1]):
            raise ValueError(f"line {number}: a fenced block with no mark before it")
        if not marker:
            if lines[number - 1].startswith(("<!-- snippet", "<!-- build", "<!-- run")):
                raise ValueError(f"line {number}: not a mark of the form the guide uses: {lines[number - 1]}")
            continue
        where = number
        if number >= len(lines) or not FENCE.match(lines[number]):
            raise ValueError(f"line {where}: the marker is not followed by a fenced block")
        end = number + 1
        while end < len(lines) and not FENCE.match(lines[end]):
            end += 1
        if end == len(lines):
            raise ValueError(f"line {where}: the block is never closed")
        kind, name, program = marker.groups()
        if (kind == "snippet") != (program is not None):
            raise ValueError(f"line {where}: only a snippet, and every snippet, names the program's path")
        yield where, kind, name, program, "".join(line + "\n" for line in lines[number + 1:end])
        number = end + 1


def main(guide, folder):
    with open(guide, encoding="utf-8") as file:
        lines = file.read().split("\n")
    found = {}
    for where, kind, name, program, text in blocks(lines):
        if (name, kind) in found:
            raise ValueError(f"line {where}: a second {kind} for {name}")
        if kind == "snippet" and text.count(program) != 1:
            raise ValueError(f"line {where}: {name} holds its program's path {program} "
                             f"{text.count(program)} times, not once")
        found[name, kind] = (program, text)
    names = sorted({name for name, _ in found})
    for name in names:
        missing = [kind for kind in ("snippet", "build", "run") if (name, kind) not in found]
        if missing:
            raise ValueError(f"{name} has no {' and no '.join(missing)}")
    if not names:
        raise ValueError("no snippet at all")
    os.makedirs(folder, exist_ok=True)
    for name in names:
        for kind, suffix in (("snippet", ""), ("build", ".build"), ("run", ".run")):
            with open(os.path.join(folder, name + suffix), "w", encoding="utf-8", newline="") as file:
                file.write(found[name, kind][1])
        print(f"{name}\t{found[name, 'snippet'][0]}")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except (TypeError, ValueError) as error:
        sys.exit(f"extract_snippets.py: {sys.argv[1] if len(sys.argv) > 1 else ''}: {error}")
