# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The stock chroot's apt sources, taken from this machine's own, in either
format (one-line .list or deb822 .sources, Signed-By a file or the key
itself): only the entries of bookworm, bookworm-updates and
bookworm-security are kept, since backports would bring another
osslsigncode. The archive's address is never written into the project.

Usage: /usr/bin/python3 apt_sources.py mirror
         the first bookworm entry's URI, then its keyring file or nothing
       /usr/bin/python3 apt_sources.py write ROOT
         ROOT/etc/apt/sources.list of the kept entries, their keyrings
         copied into ROOT where it lacks them
"""
import glob
import os
import shutil
import sys

from debian import deb822

SOURCES = "/etc/apt"
SUITES = ("bookworm", "bookworm-updates", "bookworm-security")


def entries():
    """(uri, suite, components, signed_by) of every deb entry of the kept
    suites, in apt's order; signed_by a path, a key block, or None."""
    found = []
    lists = [os.path.join(SOURCES, "sources.list")] + sorted(glob.glob(os.path.join(SOURCES, "sources.list.d", "*.list")))
    for path in [p for p in lists if os.path.isfile(p)]:
        with open(path, encoding="utf-8") as file:
            for line in file:
                words = line.split("#", 1)[0].split()
                if not words or words[0] != "deb":
                    continue
                options = {}
                if words[1].startswith("["):
                    text = " ".join(words[1:])
                    inside, _, rest = text[1:].partition("]")
                    options = dict(o.split("=", 1) for o in inside.split() if "=" in o)
                    words = ["deb"] + rest.split()
                if len(words) >= 3 and words[2] in SUITES:
                    found.append((words[1], words[2], words[3:], options.get("signed-by")))
    for path in sorted(glob.glob(os.path.join(SOURCES, "sources.list.d", "*.sources"))):
        with open(path, encoding="utf-8") as file:
            for paragraph in deb822.Deb822.iter_paragraphs(file):
                if "deb" not in paragraph.get("Types", "").split() or paragraph.get("Enabled", "yes") == "no":
                    continue
                signed_by = paragraph.get("Signed-By")
                for uri in paragraph.get("URIs", "").split():
                    for suite in paragraph.get("Suites", "").split():
                        if suite in SUITES:
                            found.append((uri, suite, paragraph.get("Components", "").split(), signed_by))
    return found


def keyring_in(root, signed_by, number):
    """The Signed-By the chroot's entry names: the machine's file, copied in
    if the chroot lacks it, or the key itself written to a file of its own."""
    if signed_by is None:
        return None
    if "\n" not in signed_by.strip():
        path = signed_by.strip()
        if not os.path.exists(root + path):
            os.makedirs(os.path.dirname(root + path), exist_ok=True)
            shutil.copyfile(path, root + path)
        return path
    path = f"/etc/apt/keyrings/machine-{number}.asc"
    os.makedirs(root + os.path.dirname(path), exist_ok=True)
    # deb822 folds the key's lines, an empty one written as ".".
    lines = [line.strip() for line in signed_by.strip().splitlines()]
    with open(root + path, "w", encoding="ascii") as file:
        file.write("\n".join("" if line == "." else line for line in lines) + "\n")
    return path


def main():
    found = entries()
    if not [entry for entry in found if entry[1] == "bookworm"]:
        print("this machine's apt sources name no bookworm suite", file=sys.stderr)
        return 1
    if sys.argv[1:] == ["mirror"]:
        uri, _, _, signed_by = next(entry for entry in found if entry[1] == "bookworm")
        keyring = signed_by.strip() if signed_by and "\n" not in signed_by.strip() else ""
        print(uri.rstrip("/"), keyring)
        return 0
    if len(sys.argv) == 3 and sys.argv[1] == "write":
        root = sys.argv[2]
        lines = []
        for number, (uri, suite, components, signed_by) in enumerate(found):
            keyring = keyring_in(root, signed_by, number)
            option = f"[signed-by={keyring}] " if keyring else ""
            lines.append(f"deb {option}{uri} {suite} {' '.join(components)}\n")
        with open(os.path.join(root, "etc", "apt", "sources.list"), "w", encoding="utf-8") as file:
            file.writelines(lines)
        return 0
    print(__doc__.split("Usage: ")[1], file=sys.stderr)
    return 2


sys.exit(main())
