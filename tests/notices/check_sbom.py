#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Checks a bill of materials for the minimum elements and against this
machine's Debian: the bill names its author and the tool that wrote it;
every component names its supplier and has an identifier: logonsid's own
their pkg:generic purls at the bill's version (an executable's with its path
as the subpath), an archive or object its package's purl with its path as
the subpath, naming a file of that package whose SHA-256 it gives, a member
of an archive its SHA-256, as the archive holds it; each package's supplier
is Debian with the package's maintainer (dpkg-query's) as the contact; one
component for each package, no purl twice, each purl naming an installed
package at dpkg-query's version and architecture and this system's release
as its distro, and a dependency of each executable that takes from it; each
component's licences one SPDX 2 expression, as python3-license-expression
reads SPDX's list with the LicenseRef-s the bill defines (each with its
text, and each named); each archive's licences are what its members'
sources are under: the table read from mingw-w64's sources
(mingw_w64_sources.py) for mingw-w64's sources and for the definitions
their import stubs are made from, the table read from GCC's sources for
GCC's members, each of which is under its own row's, and a member of
mingw-w64's under its archive's; and logonsid's own component is under
zlib and what the headers that gave its objects code state
(logonsid:headers:EXE), by the same tables. Exits 1 naming each thing that
differs.

Usage: check_sbom.py SBOM PURLS
  PURLS: the purls as packageurl-js read them (validate_sbom.js's output)
"""
import hashlib
import json
import os
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the checkout gets no __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../scripts/release"))
import license_expression  # noqa: E402
import linked_components as lc  # noqa: E402  the one table of rules
import releasing  # noqa: E402  the list of the targets
import spdx  # noqa: E402  how a term SPDX 2 cannot say is named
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


DEFINITION = "logonsid:licence-text:"


def spdx_licensing(bom, failures):
    """SPDX's list as python3-license-expression holds it (SPDX's own ids,
    not its LicenseRef-scancode- ones), with the LicenseRef-s the bill
    defines, each of which must have its text."""
    defined = {p["name"][len(DEFINITION):]: p["value"] for p in bom.get("properties", [])
               if p["name"].startswith(DEFINITION)}
    for name, text in sorted(defined.items()):
        if not name.startswith("LicenseRef-") or not text.strip():
            failures.append("the bill defines %s without a text, or not as a LicenseRef-" % name)
    index = [entry for entry in license_expression.get_license_index()
             if not (entry.get("spdx_license_key") or "LicenseRef-").startswith("LicenseRef-")]
    index += [{"spdx_license_key": name, "is_exception": False} for name in defined]
    return license_expression.build_spdx_licensing(index), set(defined)


def licence_terms(component, licensing, failures):
    """The AND-terms of a component's licences, one SPDX 2 expression; what
    is wrong with their form goes into FAILURES."""
    licences = component.get("licenses", [])
    if len(licences) != 1 or "expression" not in licences[0]:
        failures.append("%s: its licences are not one SPDX expression: %s"
                        % (component.get("bom-ref", component.get("name")), json.dumps(licences)))
        return {"not one expression"}
    expression = licences[0]["expression"]
    errors = licensing.validate(expression, strict=True).errors
    if errors:
        failures.append("%s: not SPDX 2 with the bill's LicenseRef-s: %s (%s)"
                        % (component.get("bom-ref", component.get("name")), expression, "; ".join(errors)))
    return set(expression_terms([expression]))


def said(terms):
    """The terms as SPDX 2 names what it cannot say with WITH."""
    return {spdx.UNLISTED_EXCEPTION.sub(r"LicenseRef-\1-WITH-\2", term) for term in terms}


def sha256(path):
    with open(path, "rb") as file:
        return hashlib.sha256(file.read()).hexdigest()


def digest_of(component):
    return next((h["content"] for h in component.get("hashes", []) if h.get("alg") == "SHA-256"), None)


def member_digests(archive, members):
    """The SHA-256s of each of an archive's MEMBERS, by ar itself: of a
    name several members share, each one's (the bill's is then one of them)."""
    listed = subprocess.run(["ar", "t", archive], capture_output=True, text=True).stdout.splitlines()
    # One extraction for the names of one member, one a member for the others.
    runs = [(["x"], [m for m in members if listed.count(m) == 1])]
    runs += [(["xN", str(count)], [m]) for m in members for count in range(1, listed.count(m) + 1) if listed.count(m) > 1]
    digests = {}
    for options, names in runs:
        with tempfile.TemporaryDirectory() as folder:
            if names and subprocess.run(["ar", *options, "--output", folder, archive, *names]).returncode == 0:
                for name in names:
                    digests.setdefault(name, set()).add(sha256(os.path.join(folder, name)))
    return digests


def identifier_failures(bom, purls):
    """What is wrong with the identifiers of logonsid's own components."""
    failures = []
    metadata = bom.get("metadata", {})
    version = metadata.get("component", {}).get("version")
    own = [(metadata.get("component", {}), "")] + [(t, "scripts/release/write-sbom")
                                                    for t in metadata.get("tools", {}).get("components", [])]
    own += [(c, c.get("name")) for c in bom.get("components", []) if c.get("type") == "application"]
    for component, subpath in own:
        purl = purls.get(component.get("purl"), {})
        if (purl.get("type"), purl.get("namespace"), purl.get("name"), purl.get("version"), purl.get("subpath")) != \
                ("generic", None, "logonsid", version, subpath or None) or component.get("version") != version:
            failures.append("%s: its purl %s is not pkg:generic/logonsid@%s%s" % (
                component.get("bom-ref", component.get("name")), component.get("purl"), version,
                "#" + subpath if subpath else ""))
        if component.get("type") == "application" and subpath.endswith(".exe") and not digest_of(component):
            failures.append("%s: no SHA-256" % component.get("bom-ref"))
    return failures


def owners(paths):
    """The package that owns each of PATHS, by one dpkg-query."""
    listed = subprocess.run(["dpkg-query", "-S", *sorted(paths)], capture_output=True, text=True).stdout
    return {path: package.split(":")[0] for package, _, path in (line.partition(": ") for line in listed.splitlines())}


def file_failures(package, purl, part, purls, owner_of):
    """What is wrong with the identifiers of an archive's or object's
    component and its members' of PACKAGE, whose purl is PURL; OWNER_OF
    maps a file to its package."""
    failures = []
    ref = part.get("bom-ref")
    found = purls.get(part.get("purl"), {})
    path = "/" + (found.get("subpath") or "")
    owner = owner_of.get(path)
    same = {k: v for k, v in found.items() if k not in ("ref", "purl", "subpath")} == \
        {k: v for k, v in purl.items() if k not in ("ref", "purl", "subpath")}
    if not same or os.path.basename(path) != part.get("name") or owner != package or not os.path.isfile(path):
        return ["%s: its purl %s names no file of %s's called %s" % (ref, part.get("purl"), package, part.get("name"))]
    if digest_of(part) != sha256(path):
        failures.append("%s: its SHA-256 %s is not that of %s" % (ref, digest_of(part), path))
    members = {m.get("name", "")[len(part["name"]) + 1:-1]: m for m in part.get("components", [])}
    digests = member_digests(path, sorted(members))
    for member in sorted(members):
        if digest_of(members[member]) not in digests.get(member, set()):
            failures.append("%s: its SHA-256 %s is not that of %s in %s"
                            % (members[member].get("bom-ref"), digest_of(members[member]), member, path))
    return failures


def gcc_member_terms(package, target, member):
    """The AND-terms of what the sources of one member of GCC's runtime
    state, by GCC's table of their sources."""
    archive, _, name = member.partition("(")
    key = (target, archive, name.rstrip(")")) if name else (target, "-", archive)
    terms = set()
    for alternatives in lc.GCC_MEMBERS.get(key, [("not in GCC's table: " + member,)]):
        for path in alternatives:
            terms |= table_terms(lc.GCC, package, path, member)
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
            terms |= gcc_member_terms(package, target, member)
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
        purls = {entry["purl"]: entry for entry in map(json.loads, file)}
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
    licensing, defined = spdx_licensing(bom, failures)
    own = metadata["component"]
    expected = {"Zlib"}
    # Any package of the bill's from a source package with a rule: the tables need only one for
    # the licence texts Debian's copyright file gives.
    of_source = {(installed(c["name"]) or (None,) * 3)[2]: c["name"] for c in bom.get("components", [])
                 if c["type"] == "library"}
    headers = [h for p in own.get("properties", []) if p["name"].startswith("logonsid:headers:")
               for h in p["value"].split()]
    for path in headers:
        source, rule = next(((source, rule) for source, rule in lc.RULES.items() if path in rule.upstream.statements),
                            (None, None))
        expected |= (table_terms(rule.upstream, of_source.get(source, ""), path, "logonsid") if rule
                     else {"in no upstream's table: " + path})
    given = licence_terms(own, licensing, [])
    if given != said(expected):
        failures.append("logonsid: %s, where zlib and its headers are under %s"
                        % (" AND ".join(sorted(given)), " AND ".join(sorted(said(expected)))))
    named = set()
    for component in everything:
        if not component.get("supplier", {}).get("name"):
            failures.append("%s: no supplier" % component.get("bom-ref", component.get("name")))
        if not component.get("purl") and not digest_of(component):
            failures.append("%s: no identifier, neither a purl nor a SHA-256" % component.get("bom-ref", component.get("name")))
        named |= set(spdx.REFERENCE.findall(" ".join(l.get("expression", "") for l in component.get("licenses", []))))
        licence_terms(component, licensing, failures)
    for name in sorted(defined - named):
        failures.append("the bill defines %s, which no licence names" % name)
    failures += identifier_failures(bom, purls)
    seen = {}
    for component in everything:
        if "purl" in component:
            if component["purl"] in seen:
                failures.append("%s and %s: one purl, %s" % (seen[component["purl"]], component.get("bom-ref", component.get("name")), component["purl"]))
            seen[component["purl"]] = component.get("bom-ref", component.get("name"))
    packages = [c for c in bom.get("components", []) if c["type"] == "library"]
    if not packages:
        failures.append("no linked component at all")
    names = [c["name"] for c in packages]
    for name in sorted({n for n in names if names.count(n) > 1}):
        failures.append("%s: more than one component" % name)
    distro = codename()
    owner_of = owners({"/" + p["subpath"] for p in purls.values() if p.get("type") == "deb" and p.get("subpath")})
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
        parts = component.get("components", [])
        members = [m for part in parts for m in part.get("components", [])]
        suppliers = [c for c in [component] + parts + members
                     if c.get("supplier", {}).get("name") != "Debian" or
                     not {"name": contact.group(1), "email": contact.group(2)} in c["supplier"].get("contact", [])]
        for part in suppliers:
            failures.append("%s: the supplier is not Debian with %s as the contact" % (part["bom-ref"], maintainer))
        whole = licence_terms(component, licensing, [])
        union = set()
        for part in parts or [component]:
            given = licence_terms(part, licensing, []) if part is not component else whole
            expected, listed = expected_terms(component["name"], source, part)
            expected = said(expected)
            union |= expected
            if not listed or given != expected:
                failures.append("%s: %s, where its members and sources are under %s"
                                % (part["bom-ref"], " AND ".join(sorted(given)), " AND ".join(sorted(expected))))
            if part is component:
                continue
            failures += file_failures(component["name"], purl, part, purls, owner_of)
            members_terms = set()
            for member in part.get("components", []):
                terms = licence_terms(member, licensing, [])
                members_terms |= terms
                if lc.RULES.get(source) and lc.RULES[source].upstream is lc.GCC:
                    target = next(t.target for t in TARGETS if "mingw-w64-%s" % t.package in component["name"])
                    expected = said(gcc_member_terms(component["name"], target, member["name"]))
                    if terms != expected:
                        failures.append("%s: %s, where GCC's table gives %s" % (
                            member["bom-ref"], " AND ".join(sorted(terms)), " AND ".join(sorted(expected))))
            if part.get("components") and members_terms != given:
                failures.append("%s: %s, where its members are under %s" % (
                    part["bom-ref"], " AND ".join(sorted(given)), " AND ".join(sorted(members_terms))))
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
