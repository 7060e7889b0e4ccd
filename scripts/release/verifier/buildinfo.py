# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""BUILDINFO parsed strictly, the packages it records, and the kind of
release the folder's name and it give (step 2 of docs/releasing.md)."""
import os
import re

import releasing

from .common import Refused, shown

VERSION = re.compile(r"[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+")
DEBIAN_VERSION = re.compile(r"[0-9][A-Za-z0-9.+~:-]*")


def read_buildinfo(folder):
    """BUILDINFO's fields, refused unless it is one paragraph holding each
    field once, with the fields the verifier reads well-formed."""
    from debian import deb822
    path = os.path.join(folder, "BUILDINFO")
    if not os.path.isfile(path):
        raise Refused("the release has no BUILDINFO")
    with open(path, "rb") as source:
        raw = source.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError:
        raise Refused("BUILDINFO is not UTF-8 text")
    lines = text.rstrip("\n").split("\n")
    if "" in (line.strip() for line in lines):
        raise Refused("BUILDINFO holds more than one paragraph")
    names = [line.split(":", 1)[0] for line in lines if not line.startswith((" ", "\t"))]
    for name in names:
        if names.count(name) > 1:
            raise Refused(f"BUILDINFO holds the field {shown(name)} more than once")
    fields = deb822.Deb822(text)
    if len(fields) != len(names):
        raise Refused("BUILDINFO holds a line that is not a field")
    for name in ("Source", "Version", "Release-Type", "Git-Commit", "Installed-Build-Depends"):
        if name not in fields:
            raise Refused(f"BUILDINFO has no {name}")
    if fields["Source"] != "logonsid":
        raise Refused(f"BUILDINFO's Source is {shown(fields['Source'])}, not logonsid")
    if not VERSION.fullmatch(fields["Version"]):
        raise Refused(f"BUILDINFO's Version is {shown(fields['Version'])}, not four numbers")
    if not re.fullmatch(r"[0-9a-f]{40}", fields["Git-Commit"]):
        raise Refused(f"BUILDINFO's Git-Commit is {shown(fields['Git-Commit'])}, not a commit")
    # Written since releases record it; an older commit's has none.
    if fields.get("Time-Stamped", "no") not in ("yes", "no"):
        raise Refused(f"BUILDINFO's Time-Stamped is {shown(fields['Time-Stamped'])}, not yes or no")
    return fields


def recorded_tools(buildinfo, signed):
    """{package: version} of Installed-Build-Depends, each a package the
    verifier's own list records, at a well-formed Debian version."""
    known = set(releasing.recorded_packages(signed))
    tools = {}
    for item in buildinfo["Installed-Build-Depends"].split(","):
        found = re.fullmatch(r"\s*([a-z0-9][a-z0-9+.-]+) \(= ([^)]*)\)\s*", item)
        if not found or not DEBIAN_VERSION.fullmatch(found[2]) or found[1] in tools:
            raise Refused(f"BUILDINFO's Installed-Build-Depends holds {shown(item.strip())}, not one 'PACKAGE (= VERSION)'")
        if found[1] not in known:
            raise Refused(f"BUILDINFO records the package {shown(found[1])}, which a release is not built with")
        tools[found[1]] = found[2]
    return tools


def release_kind(top, buildinfo):
    """"release" or "snapshot", from the folder's name, which must be the one
    BUILDINFO's Version and Git-Commit give."""
    version, commit, recorded = buildinfo["Version"], buildinfo["Git-Commit"], buildinfo["Release-Type"]
    if top == f"logonsid-{version}" and recorded == "tagged":
        return "release"
    if top == f"logonsid-{version}+g{commit[:12]}" and recorded == "snapshot":
        return "snapshot"
    raise Refused(f"the release's folder is {shown(top)}, but BUILDINFO ({shown(recorded)}) names logonsid-{version}"
         f" (tagged) or logonsid-{version}+g{commit[:12]} (a snapshot)")
