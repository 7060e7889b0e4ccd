# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The byte comparison of the download with the reconstruction, and what
the packages that differ here may shape (step 6 of docs/releasing.md)."""
import os
import posixpath
import re

import releasing

from .common import Refused, arches, shown
from .zip_reader import folder_files


def tool_differences(recorded):
    """[(package, the release's version, the installed one or None)]."""
    installed = {name: releasing.installed_version(name) for name in recorded}
    return [(name, version, installed[name]) for name, version in sorted(recorded.items()) if installed[name] != version]


def matching_install_line(differences):
    """The apt-get line that installs the release's versions: names from the
    verifier's own list, versions already checked to be Debian versions."""
    return "apt-get install -y --no-install-recommends " + " ".join(f"{name}={theirs}" for name, theirs, _ in differences)


def folder_folders(folder):
    """The folder's folders, relative: each must hold a file of the
    reconstruction, so an empty one is something more."""
    return sorted(os.path.relpath(os.path.join(base, name), folder)
                  for base, folders, _ in os.walk(folder) for name in folders)


def compare_folders(release, files):
    """The download's folder holds the reconstruction's files (FILES, by
    name) and nothing else, not even an empty folder. Gives the files whose
    bytes differ."""
    present = folder_files(release)
    extra = sorted(set(present) - set(files))
    missing = sorted(set(files) - set(present))
    implied = set()
    for name in files:
        name = posixpath.dirname(name)
        while name:
            implied.add(name)
            name = posixpath.dirname(name)
    extra += [name + "/" for name in folder_folders(release) if name not in implied]
    if extra:
        raise Refused(f"not in the reconstruction: {shown(' '.join(extra))}")
    if missing:
        raise Refused(f"missing, though the commit's release has it: {shown(' '.join(missing))}")
    differing = []
    for name in sorted(files):
        with open(os.path.join(release, name), "rb") as source:
            if source.read() != files[name]:
                differing.append(name)
    return differing


# Which files of a release each recorded package may shape, where the
# packages installed here differ from the release's: zip the zip,
# python3-debian (which reads the copyright files) the notices and the bill
# of materials, every other (the compilers, binutils, headers, runtimes,
# CMake, make, osslsigncode, OpenSSL) the executables. Every package also
# shapes its own line of BUILDINFO and, through its version, the notices and
# the bill of materials; SHA256SUMS the lines of the files the others may
# shape. Every other file must be the reconstruction's whatever the tools.
SHAPED_BY = {"zip": ("the zip itself",), "python3-debian": ("NOTICES", "logonsid.cdx.json")}


def executables():
    return tuple(f"{arch}/logonsid.exe" for arch in arches())


def unexplained(differing, release, files, differences):
    """The files among DIFFERING that the differing packages cannot shape,
    BUILDINFO and SHA256SUMS compared with their lines set aside, the notices
    and the bill of materials with those packages' versions."""
    packages = [name for name, _, _ in differences]
    may_shape = {file for package in packages for file in SHAPED_BY.get(package, executables())}
    lines_aside = may_shape | {"BUILDINFO", "NOTICES", "logonsid.cdx.json"}
    left = []
    for name in differing:
        with open(os.path.join(release, name), "rb") as source:
            theirs, ours = source.read(), files.get(name, b"")
        if name == "BUILDINFO":
            aside = re.compile(rb"^ (" + b"|".join(re.escape(p.encode()) for p in packages) + rb") \(= [^)]*\),?$", re.M)
            explained = aside.sub(b"", theirs) == aside.sub(b"", ours)
        elif name == "SHA256SUMS":
            aside = re.compile(rb"^[0-9a-f]{64}  (" + b"|".join(re.escape(f.encode()) for f in lines_aside) + rb")\n",
                               re.M)
            explained = aside.sub(b"", theirs) == aside.sub(b"", ours)
        elif name in ("NOTICES", "logonsid.cdx.json") and name not in may_shape:
            for _, version, here in differences:
                theirs = theirs.replace(version.encode(), b"\0")
                ours = ours.replace(here.encode(), b"\0") if here else ours
            explained = theirs == ours
        else:
            explained = name in may_shape
        if not explained:
            left.append(name)
    return left
