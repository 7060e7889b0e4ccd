#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks a bill of materials for the minimum elements and against this
machine's Debian: the bill names its author and the tool that wrote it;
every component names its supplier, and each package's is Debian with the
package's maintainer (dpkg-query's) as the contact; one component for each
package, no purl twice, each purl naming an installed package at
dpkg-query's version and architecture and this system's release as its
distro, and a dependency of each executable that takes from it; no
LicenseRef- in an expression (none can be defined there), every
licence given by name has its text; and each archive's licences are what
its members' sources are under: Debian's machine-readable copyright file
for mingw-w64's sources and for the definitions their import stubs are made
from, the table read from GCC's sources for GCC's members. Exits 1 naming
each thing that differs.

Usage: check_sbom.py SBOM PURLS
  PURLS: the purls as packageurl-js read them (validate_sbom.js's output)
"""
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True  # the checkout gets no __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/release"))
from debian import copyright as dep5  # noqa: E402
import gcc_runtime  # noqa: E402  the table of GCC's members
import releasing  # noqa: E402  the list of the targets
from linked_components import SPDX_NAMES, expression_terms  # noqa: E402  the one table of names

TARGETS = releasing.read_targets()


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Version}\t${Architecture}\t${source:Package}\t${Maintainer}",
                             package], capture_output=True, text=True)
    return result.stdout.split("\t") if result.returncode == 0 else None


def codename():
    with open("/etc/os-release", encoding="utf-8") as lines:
        return dict(line.strip().partition("=")[::2] for line in lines if "=" in line)["VERSION_CODENAME"].strip('"')


def debian_terms(copyright, name):
    """The AND-terms of the licence Debian's file gives NAME (its last
    matching paragraph), as SPDX names."""
    paragraph = copyright.find_files_paragraph(name)
    if paragraph is None:
        return {"no paragraph for " + name}
    return {SPDX_NAMES.get(term, "unknown " + term) for term in re.split(r" and ", paragraph.license.synopsis)}


def gcc_terms(target, member):
    archive, _, name = member.partition("(")
    key = (archive, name.rstrip(")")) if name else ("-", archive)
    for line in gcc_runtime.MEMBERS.strip().splitlines():
        row = line.split()
        if (row[0], row[1]) == key and target in row[2].split(","):
            return set(expression_terms([gcc_runtime.TERMS[row[3]]["expression"]]))
    return {"not in GCC's table: " + member}


def licence_terms(component, failures):
    """The AND-terms of a component's licences, in either form; what is
    wrong with their form goes into FAILURES."""
    terms = set()
    for licence in component.get("licenses", []):
        if "expression" in licence:
            if "LicenseRef-" in licence["expression"]:
                failures.append("%s: an expression names a LicenseRef-, which it cannot define: %s"
                                % (component["bom-ref"], licence["expression"]))
            terms |= set(expression_terms([licence["expression"]]))
        else:
            given = licence["license"]
            if "id" not in given and not given.get("text", {}).get("content", "").strip():
                failures.append("%s: the licence %s is named without its text" % (component["bom-ref"], given.get("name")))
            terms.add(given.get("id") or given.get("name"))
    return terms


def expected_terms(package, source, component):
    """What the component's members and sources are under, from its
    properties: per executable, logonsid:members:EXE and logonsid:sources:EXE."""
    properties = {p["name"]: p["value"].split() for p in component.get("properties", [])}
    terms = set()
    if source == "gcc-mingw-w64":
        target = next(t.target for t in TARGETS if "mingw-w64-%s" % t.package in package)
        members = [m for name, values in properties.items() if name.startswith("logonsid:members:") for m in values]
        for member in members:
            terms |= gcc_terms(target, member)
        return terms, members
    with open("/usr/share/doc/%s/copyright" % package, encoding="utf-8") as text:
        copyright = dep5.Copyright(text, strict=False)
    sources = [s for name, values in properties.items() if name.startswith("logonsid:sources:") for s in values]
    for name in sources:
        if name.endswith((".def", ".def.in")):
            continue
        # An installed header stands in the tree's headers.
        name = re.sub(r"^/usr/([^/]+-w64-mingw32|share/mingw-w64)/include/", "mingw-w64-headers/crt/", name)
        terms |= debian_terms(copyright, name)
    if any(name.startswith("logonsid:import-stubs:") for name in properties):
        library = re.sub(r"^lib|\.a$", "", component["name"])
        terms |= debian_terms(copyright, "mingw-w64-crt/lib-common/%s.def.in" % library)
        sources.append(library)
    return terms, sources


def main(sbom_path, purls_path):
    with open(sbom_path, encoding="utf-8") as file:
        bom = json.load(file)
    with open(purls_path, encoding="utf-8") as file:
        purls = {entry["ref"]: entry for entry in map(json.loads, file)}
    failures = []
    metadata = bom.get("metadata", {})
    if not [a for a in metadata.get("authors", []) if a.get("name")]:
        failures.append("the bill names no author")
    if not [t for t in metadata.get("tools", {}).get("components", []) if t.get("name") and t.get("version")]:
        failures.append("the bill names no tool (metadata.tools.components) with its version")
    everything = []

    def walk(components):
        for component in components:
            everything.append(component)
            walk(component.get("components", []))
    walk([metadata["component"]] + metadata.get("tools", {}).get("components", []) + bom.get("components", []))
    for component in everything:
        if not component.get("supplier", {}).get("name"):
            failures.append("%s: no supplier" % component.get("bom-ref", component.get("name")))
    seen = {}
    for component in everything:
        if "purl" in component:
            if component["purl"] in seen:
                failures.append("%s and %s: one purl, %s" % (seen[component["purl"]], component["bom-ref"], component["purl"]))
            seen[component["purl"]] = component["bom-ref"]
    packages = [c for c in bom.get("components", []) if c["type"] == "library"]
    if not packages:
        failures.append("no linked component at all")
    names = [c["name"] for c in packages]
    for name in sorted({n for n in names if names.count(n) > 1}):
        failures.append("%s: more than one component" % name)
    distro = codename()
    for component in packages:
        ref = component["bom-ref"]
        purl = purls.get(component.get("purl"))
        facts = installed(component["name"])
        if purl is None or facts is None:
            failures.append("%s: no purl, or %s is not installed" % (ref, component["name"]))
            continue
        version, arch, source, maintainer = facts
        if (purl["type"], purl["namespace"], purl["name"]) != ("deb", "debian", component["name"]):
            failures.append("%s: the purl names %s/%s/%s" % (ref, purl["type"], purl["namespace"], purl["name"]))
        if (purl["version"], purl["arch"], purl["distro"], component.get("version")) != (version, arch, distro, version):
            failures.append("%s: the purl says %s %s %s, the component %s, dpkg-query %s %s on %s"
                            % (ref, purl["version"], purl["arch"], purl["distro"], component.get("version"),
                               version, arch, distro))
        contact = re.fullmatch(r"(.*?) <(.*)>", maintainer)
        suppliers = [c for c in [component] + component.get("components", [])
                     if c.get("supplier", {}).get("name") != "Debian" or
                     not {"name": contact.group(1), "email": contact.group(2)} in c["supplier"].get("contact", [])]
        for part in suppliers:
            failures.append("%s: the supplier is not Debian with %s as the contact" % (part["bom-ref"], maintainer))
        whole = licence_terms(component, failures)
        union = set()
        parts = component.get("components", []) or [component]
        for part in parts:
            given = licence_terms(part, failures) if part is not component else whole
            expected, listed = expected_terms(component["name"], source, part)
            union |= expected
            if not listed or given != expected:
                failures.append("%s: %s, where its members and sources are under %s"
                                % (part["bom-ref"], " AND ".join(sorted(given)), " AND ".join(sorted(expected))))
        takers = {p["name"].split(":", 2)[2] for part in [component] + component.get("components", [])
                  for p in part.get("properties", []) if p["name"].startswith("logonsid:")}
        depending = {d["ref"] for d in bom.get("dependencies", []) if ref in d.get("dependsOn", [])}
        if not takers or takers != depending:
            failures.append("%s: taken by %s, but a dependency of %s" % (ref, " ".join(sorted(takers)) or "nothing",
                                                                      " ".join(sorted(depending)) or "nothing"))
        if whole != union:
            failures.append("%s: %s, where its parts are under %s" % (ref, " AND ".join(sorted(whole)), " AND ".join(sorted(union))))
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__.split("Usage: ", 1)[1])
    main(*sys.argv[1:])
