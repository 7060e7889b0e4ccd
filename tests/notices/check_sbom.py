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
import linked_components as lc  # noqa: E402  the one table of rules
import releasing  # noqa: E402  the list of the targets
from linked_components import expression_terms  # noqa: E402

TARGETS = releasing.read_targets()


def installed(package):
    result = subprocess.run(["dpkg-query", "-W", "-f", "${Version}\t${Architecture}\t${source:Package}\t${Maintainer}",
                             package], capture_output=True, text=True)
    return result.stdout.split("\t") if result.returncode == 0 else None


def codename():
    with open("/etc/os-release", encoding="utf-8") as lines:
        return dict(line.strip().partition("=")[::2] for line in lines if "=" in line)["VERSION_CODENAME"].strip('"')


def table_terms(upstream, package, path, member):
    """The AND-terms of what the source file PATH states, by its upstream's
    table of statements."""
    try:
        return set(expression_terms([lc.source_terms(upstream, package, path, member, {}).expression]))
    except lc.LinkError as error:
        return {str(error)}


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
    properties (per executable, logonsid:members:EXE, logonsid:sources:EXE
    and logonsid:import-stubs:EXE), by the rules' tables of what each
    source states: GCC's members by the table of their sources."""
    properties = {p["name"]: p["value"].split() for p in component.get("properties", [])}
    rule = lc.RULES.get(source)
    if rule is None:
        return {"no rule for the source package " + source}, []
    terms = set()
    members = [m for name, values in properties.items() if name.startswith("logonsid:members:") for m in values]
    if rule.upstream is lc.GCC:
        target = next(t.target for t in TARGETS if "mingw-w64-%s" % t.package in package)
        for member in members:
            archive, _, name = member.partition("(")
            key = (target, archive, name.rstrip(")")) if name else (target, "-", archive)
            for alternatives in lc.GCC_MEMBERS.get(key, [("not in GCC's table: " + member,)]):
                for path in alternatives:
                    terms |= table_terms(rule.upstream, package, path, member)
        return terms, members
    sources = [s for name, values in properties.items() if name.startswith("logonsid:sources:") for s in values]
    for path in sources:
        terms |= table_terms(rule.upstream, package, path, component["name"])
    stubs = [v for name, v in properties.items() if name.startswith("logonsid:import-stubs:")]
    for value in stubs:
        for path in " ".join(value).split(", made from ", 1)[-1].split(" or "):
            if path in rule.upstream.statements:
                terms |= table_terms(rule.upstream, package, path, component["name"])
        sources.append(component["name"])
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
