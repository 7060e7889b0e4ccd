# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""What an executable took from other people's code, read from its linker map.

Every archive member and whole object in the map is traced to the Debian
package that installed it, and then to its licence and copyright lines:
mingw-w64's members through the source files their DWARF line tables name,
looked up in Debian's machine-readable copyright file; GCC's runtime member
by member, by the table read from GCC's own sources (gcc_runtime.py beside
this module); import stubs under the licence of the definition files they
are made from. Anything that cannot be placed ends the release step, naming
it (LinkError).

Runs under /usr/bin/python3, which sees Debian's python3-debian.
"""
import dataclasses
import os
import re
import subprocess
import tempfile
import typing

from debian import copyright as dep5

import gcc_runtime
import releasing


class LinkError(Exception):
    """A member, package or licence the notices cannot account for."""


class Terms(typing.NamedTuple):
    """What a source file's statement gives: its licence as an SPDX
    expression, where that was read, its copyright lines, a note on what
    the licence asks (or None), and the notices to give verbatim."""
    expression: str
    origin: str
    copyright: tuple
    note: typing.Optional[str]
    notices: tuple


class Credit(typing.NamedTuple):
    """One member (ARCHIVE(MEMBER), or a whole object's name) and one
    source file that gave it code: the file, or the files one of which did
    (GCC's table cannot tell which of two of one name), and their terms."""
    member: str
    sources: tuple
    terms: Terms


class Stubs(typing.NamedTuple):
    """An import library's stubs taken: the archive, how many, the names
    of the definition file they are made from (one of them), its terms."""
    archive: str
    count: int
    definitions: tuple
    terms: Terms


@dataclasses.dataclass
class Component:
    """What an executable took from one Debian package: the package's facts
    (source_package is its Debian source package, upstream its upstream
    version), the archives (name to members taken) and whole objects
    taken, the file of each by name (its real path), the credits and
    stubs, and the SPDX expression over them."""
    package: str
    version: str
    arch: str
    source_package: str
    upstream: str
    maintainer: str
    archives: dict = dataclasses.field(default_factory=dict)
    objects: list = dataclasses.field(default_factory=list)
    files: dict = dataclasses.field(default_factory=dict)
    credits: set = dataclasses.field(default_factory=set)
    stubs: set = dataclasses.field(default_factory=set)
    expression: str = ""


# Debian's licence names as SPDX expressions: those that are SPDX identifiers
# already, and a LicenseRef- for those that are not. A name missing here
# fails the step, so that a new licence is looked at before it is named.
SPDX_NAMES = {
    "ZPL-2.1": "ZPL-2.1",
    "expat": "MIT",
    "public-domain": "LicenseRef-public-domain",
    "Lucent": "LicenseRef-Lucent",
    "Keith-Marshall": "LicenseRef-Keith-Marshall",
}

EXCEPTION_START = "GCC RUNTIME LIBRARY EXCEPTION"
EXCEPTION_LAST_HEADING = "2. No Weakening of GCC Copyleft."

TRIPLETS = tuple(target.triple for target in releasing.read_targets())


def run(*command):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        raise LinkError("%s failed: %s" % (command[0], result.stderr.decode(errors="replace").strip()))
    return result.stdout


def read_map(path):
    """The archive members and whole objects a linker map lists, as
    (archive or None, member or object) pairs; paths are as the map gives
    them, relative ones being the build's own."""
    taken = []
    in_members = False
    with open(path, encoding="utf-8", errors="surrogateescape") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if line.startswith("Archive member included to satisfy reference"):
                in_members = True
                continue
            if in_members and line and not line[0].isspace():
                found = re.match(r"^(\S+?\.a)\(([^()]+)\)(\s|$)", line)
                if found:
                    taken.append((found.group(1), found.group(2)))
                    continue
                in_members = False
            found = re.match(r"^LOAD (\S+\.o)$", line)
            if found:
                taken.append((None, found.group(1)))
    if not taken:
        raise LinkError("%s lists no archive member or object: not a linker map" % path)
    return taken


def owning_packages(paths):
    """The Debian package that installed each of PATHS, by one dpkg-query
    for all of them; a path no package (or more than one) owns is left out."""
    if not paths:
        return {}
    # dpkg-query exits 1 when some path has no owner; those are simply absent.
    result = subprocess.run(["dpkg-query", "-S", *sorted(paths)], capture_output=True, text=True)
    owners = {}
    for line in result.stdout.splitlines():
        if line.startswith("diversion by "):
            continue
        packages, _, path = line.partition(": ")
        if path in paths:
            owners.setdefault(path, set()).update(p.strip().split(":")[0] for p in packages.split(","))
    return {path: next(iter(found)) for path, found in owners.items() if len(found) == 1}


def package_facts(package):
    fields = run("dpkg-query", "-W", "-f",
                 "${Package}\t${Version}\t${Architecture}\t${source:Package}\t${Maintainer}\n",
                 package).decode().splitlines()[0].split("\t")
    version = fields[1]
    # The upstream version: no epoch, no Debian revision (GCC 12.2.0, mingw-w64 10.0.0).
    upstream = version.split(":", 1)[-1].split("-", 1)[0]
    return Component(package=fields[0], version=version, arch=fields[2], source_package=fields[3],
                     upstream=upstream, maintainer=fields[4])


def spdx_expression(debian_licence, where):
    terms = []
    for word in debian_licence.split():
        if word.lower() in ("and", "or"):
            terms.append(word.upper())
        elif word in SPDX_NAMES:
            terms.append(SPDX_NAMES[word])
        else:
            raise LinkError("%s: Debian's licence name %s has no SPDX name in the table" % (where, word))
    return " ".join(terms)


def expression_terms(expressions):
    """The AND-terms of the SPDX expressions, each once, sorted, the
    parentheses around a term dropped."""
    terms = set()
    for expression in expressions:
        depth = 0
        start = 0
        for found in re.finditer(r"\(|\)| AND ", expression):
            if found.group() == "(":
                depth += 1
            elif found.group() == ")":
                depth -= 1
            elif depth == 0:
                terms.add(expression[start:found.start()].strip())
                start = found.end()
        terms.add(expression[start:].strip())
    return sorted(re.sub(r"^\((.*)\)$", r"\1", term) for term in terms)


def conjunction(terms):
    """The AND of TERMS as one SPDX expression."""
    return " AND ".join("(%s)" % term if " OR " in term else term for term in terms)


def read_copyright(package):
    """Debian's machine-readable copyright file of a package, as
    copyright_patterns gives it."""
    path = "/usr/share/doc/%s/copyright" % package
    try:
        with open(path, encoding="utf-8") as text:
            return copyright_patterns(dep5.Copyright(text, strict=False))
    except (OSError, dep5.NotMachineReadableError) as error:
        raise LinkError("%s: %s" % (path, error))


def copyright_patterns(copyright):
    """A DEP-5 file with each Files paragraph's patterns made once, as
    copyright_terms reads it: (the file, [(paragraph, its patterns, those
    other than the fall-back * or None)...] in the file's order)."""
    paragraphs = []
    for paragraph in copyright.all_files_paragraphs():
        explicit = [pattern for pattern in paragraph.files if pattern != "*"]
        paragraphs.append((paragraph, paragraph.files_pattern(), dep5.globs_to_re(explicit) if explicit else None))
    return copyright, paragraphs


def licence_texts(copyright, debian_licence, paragraph, where):
    """The text of each licence a DEP-5 licence field names, keyed by SPDX name."""
    names = [word for word in debian_licence.split() if word.lower() not in ("and", "or")]
    standalone = {p.license.synopsis: p.license.text for p in copyright[0].all_license_paragraphs()}
    texts = {}
    for name in names:
        text = paragraph.license.text if len(names) == 1 and paragraph.license.text.strip() else standalone.get(name, "")
        if not text.strip():
            raise LinkError("%s: the licence %s has no text in Debian's copyright file" % (where, name))
        texts[SPDX_NAMES[name]] = text.rstrip() + "\n"
    return texts


def add_texts(texts, new, where):
    """Adds licence texts by SPDX name; one name has one text, its words the
    same wherever it is read, however its lines are broken."""
    for name, text in new.items():
        if texts.setdefault(name, text).split() != text.split():
            raise LinkError("%s: the licence %s is given two texts" % (where, name))


def triplet_of(path):
    for triplet in TRIPLETS:
        if "/%s/" % triplet in path:
            return triplet
    raise LinkError("%s: no MinGW-w64 target in its path" % path)


def split_by_file(dump, paths):
    """An objdump run over several files, cut into each file's part."""
    parts = {}
    current = None
    for line in dump.splitlines():
        found = re.match(r"^(\S.*?):\s+file format \S+$", line)
        if found and found.group(1) in paths:
            current = found.group(1)
            parts[current] = []
        elif current:
            parts[current].append(line)
    missing = [path for path in paths if path not in parts]
    if missing:
        raise LinkError("objdump said nothing of %s" % ", ".join(missing))
    return {path: "\n".join(lines) for path, lines in parts.items()}


def is_import_stub(headers, code):
    """True when the object's contents are only .idata$* sections, with at
    most the jump through the import table (jmp *__imp_NAME) as its code."""
    sections = re.findall(r"^\s*\d+\s+(\S+)\s+([0-9a-f]+)\s", headers, re.M)
    filled = [(name, int(size, 16)) for name, size in sections if int(size, 16)]
    if not any(name.startswith(".idata$") for name, _ in filled):
        return False
    for name, size in filled:
        if name.startswith(".idata$"):
            continue
        if name != ".text" or size > 8 or not re.search(r"^\s*0000 ff25", code, re.M):
            return False
    return True


def line_table_sources(dump, where):
    """The source files that gave the object code, by its DWARF line tables:
    the first file of each table (in DWARF 5 also entry 0, the compilation's
    own source) and every file the table switches to."""
    sources = set()
    for table in re.split(r"^\s*Offset:\s", dump, flags=re.M)[1:]:
        version = int(re.search(r"DWARF Version:\s+(\d+)", table).group(1))
        directories = {}
        files = {}
        part = None
        for line in table.splitlines():
            if "The Directory Table" in line:
                part = "directories"
                continue
            if "The File Name Table" in line:
                part = "files"
                continue
            if part and not line.strip():
                part = None
                continue
            columns = line.strip().split("\t")
            if part == "directories" and columns[0].isdigit():
                directories[int(columns[0])] = re.sub(r"^\(.*\): ", "", columns[-1])
            elif part == "files" and columns[0].isdigit():
                files[int(columns[0])] = (int(columns[1]), re.sub(r"^\(.*\): ", "", columns[-1]))
        used = {1} | {int(n) for n in re.findall(r"Set File Name to entry (\d+)", table)}
        if version >= 5:
            used.add(0)
        for entry in sorted(used):
            if entry not in files:
                continue
            directory_entry, name = files[entry]
            if name == "<built-in>":
                continue
            # Before DWARF 5, directory 0 is the compilation's own folder.
            directory = directories.get(directory_entry, "." if version < 5 else None)
            if directory is None:
                raise LinkError("%s: file entry %d names no directory" % (where, entry))
            sources.add(name if name.startswith("/") else os.path.normpath(os.path.join(directory, name)))
    return sources


def read_objects(archive, members):
    """For each member of an archive (or for a whole object, archive being
    None and members its one path): its section headers, its .text and its
    DWARF line tables, as objdump gives them."""
    # The target's own binutils, which the build has: no host ones.
    triplet = triplet_of(archive or members[0])
    with tempfile.TemporaryDirectory() as folder:
        if archive:
            run(triplet + "-ar", "x", "--output", folder, archive, *sorted(set(members)))
            paths = {member: os.path.join(folder, member) for member in members}
        else:
            paths = {members[0]: members[0]}
        files = sorted(set(paths.values()))
        dumps = [split_by_file(run(triplet + "-objdump", *options, *files).decode(errors="replace"), files)
                 for options in (["-h"], ["-s", "-j", ".text"], ["--dwarf=rawline"])]
    return {member: tuple(dump[path] for dump in dumps) for member, path in paths.items()}


def source_paths_in_copyright(source, triplet):
    """Where a source file stands in mingw-w64's tree, as Debian's copyright
    file names it: a path of the build, or an installed header (the target's
    own or the targets' shared ones), which comes from the CRT's headers or
    the Windows API's."""
    if not source.startswith("/"):
        return [source]
    for include in ("/usr/%s/include/" % triplet, "/usr/share/mingw-w64/include/"):
        if source.startswith(include):
            name = source[len(include):]
            return ["mingw-w64-headers/crt/" + name, "mingw-w64-headers/include/" + name]
    return None


def paragraph_lines(paragraph):
    return tuple(line.strip() for line in (paragraph.copyright or "").splitlines() if line.strip())


def copyright_terms(copyright, name):
    """The paragraph of a DEP-5 file (as read_copyright gives it) whose
    licence the file NAME takes (the last that matches it, as DEP-5 says)
    and the copyright lines it is credited with: those of every paragraph
    that names it by a pattern of its own, in their order, or the
    fall-back's (Files: *) when none does. None when no paragraph matches."""
    last = None
    lines = []
    for paragraph, pattern, explicit in copyright[1]:
        if not pattern or not pattern.match(name):
            continue
        last = paragraph
        if explicit and explicit.match(name):
            lines.extend(line for line in paragraph_lines(paragraph) if line not in lines)
    if last is None:
        return None
    return last, tuple(lines) or paragraph_lines(last)


def single_terms(copyright, names, where):
    """The terms (copyright_terms) that Debian's file gives each of NAMES,
    which must be one and the same."""
    terms = [copyright_terms(copyright, name) for name in names]
    if None in terms or len({(p.license.synopsis, lines) for p, lines in terms}) != 1:
        raise LinkError("%s: Debian's copyright file gives %s no single licence" % (where, " and ".join(names)))
    return terms[0]


def licence_group(copyright, paragraph, lines, where, texts):
    """The Terms of a paragraph of Debian's copyright file; its licence
    texts go into TEXTS."""
    debian_licence = paragraph.license.synopsis
    expression = spdx_expression(debian_licence, where)
    add_texts(texts, licence_texts(copyright, debian_licence, paragraph, where), where)
    return Terms(expression, "Debian's copyright file: %s" % debian_licence, lines, None, ())


def stub_licence(copyright, archive, texts):
    """The Terms of an import library's stubs and the names of the
    definition file they are made from: mingw-w64 10.0.0 has most DLLs'
    in lib-common as NAME.def.in, some in lib32 or lib64 as NAME.def, and
    the stubs do not record which, so Debian's file must give both names
    one licence."""
    directory = "lib32" if triplet_of(archive) == "i686-w64-mingw32" else "lib64"
    name = re.sub(r"^lib|\.a$", "", os.path.basename(archive))
    definitions = ("mingw-w64-crt/lib-common/%s.def.in" % name, "mingw-w64-crt/%s/%s.def" % (directory, name))
    paragraph, lines = single_terms(copyright, definitions, archive)
    return licence_group(copyright, paragraph, lines, archive, texts), definitions


def gcc_table():
    rows = {}
    for line in gcc_runtime.MEMBERS.strip().splitlines():
        archive, member, targets, terms, *sources = line.split()
        for target in targets.split(","):
            rows[(target, archive, member)] = (terms, tuple(sources))
    return rows


GCC_MEMBERS = gcc_table()


GCC_STATEMENTS = {}


def gcc_statement(package):
    """GCC's copyright line and the Runtime Library Exception's text, as
    Debian's copyright file for GCC's package states them (read once)."""
    if package in GCC_STATEMENTS:
        return GCC_STATEMENTS[package]
    path = "/usr/share/doc/%s/copyright" % package
    try:
        with open(path, encoding="utf-8") as text:
            lines = text.read().splitlines()
    except OSError as error:
        raise LinkError("%s: %s" % (path, error))
    statement = re.search(r"^GCC is Copyright \(C\) (.*?Free Software Foundation, Inc\.)$",
                          "\n".join(lines), re.M | re.S)
    if not statement:
        raise LinkError("%s: no statement of GCC's copyright" % path)
    try:
        start = lines.index(EXCEPTION_START)
        last = lines.index(EXCEPTION_LAST_HEADING, start)
        end = lines.index("", last + 2)
    except ValueError:
        raise LinkError("%s: the GCC Runtime Library Exception's text is not there" % path)
    GCC_STATEMENTS[package] = (" ".join(statement.group(1).split()), "\n".join(lines[start:end]).rstrip() + "\n")
    return GCC_STATEMENTS[package]


def gcc_group(package, triplet, archive, member, where, texts):
    """The Terms of one member of GCC's runtime (or of a whole object,
    ARCHIVE being None) and its source files, by the table; its licence
    texts go into TEXTS."""
    row = GCC_MEMBERS.get((triplet.split("-")[0], archive or "-", member))
    if row is None:
        raise LinkError("%s: not in the table of GCC's runtime members (gcc_runtime.py) for %s, "
                        "so its licence is not known" % (where, triplet))
    terms = gcc_runtime.TERMS[row[0]]
    line, exception = gcc_statement(package)
    lines = ((line,) if terms["gcc_statement"] else ()) + terms["copyright"]
    found = {}
    for name in re.findall(r"[A-Za-z0-9.+-]+", terms["expression"]):
        if name in ("AND", "OR", "WITH"):
            continue
        if name == "GCC-exception-3.1":
            found[name] = exception
        elif name in gcc_runtime.TEXTS:
            found[name] = gcc_runtime.TEXTS[name]
        elif name in gcc_runtime.INSTALLED_TEXTS:
            try:
                with open(gcc_runtime.INSTALLED_TEXTS[name], encoding="utf-8") as text:
                    found[name] = text.read()
            except OSError as error:
                raise LinkError("%s: the text of %s: %s" % (where, name, error))
        else:
            raise LinkError("%s: the licence %s has no text" % (where, name))
    add_texts(texts, found, where)
    notices = (gcc_runtime.NOTICES[terms["notice"]],) if terms["notice"] else ()
    return Terms(terms["expression"], "GCC %s's sources" % gcc_runtime.VERSION, lines, terms["why"], notices), row[1]


def component_of(components, package):
    if package not in components:
        components[package] = package_facts(package)
    return components[package]


def linked_components(map_path):
    """The Components one executable took, one per Debian package, sorted
    by package, and each licence's text, by SPDX name."""
    by_file = {}
    for archive, member in read_map(map_path):
        path = archive or member
        if os.path.isabs(path):  # relative: the build's own objects, from this project's sources
            by_file.setdefault(os.path.realpath(path), []).append(member if archive else None)
    owners = owning_packages(set(by_file))
    components = {}
    texts = {}
    copyrights = {}
    # mingw-w64's members, once their objects are read: (package, triplet, name, sources)
    pending = []
    for path in sorted(by_file):
        members = sorted(set(m for m in by_file[path] if m))
        names = ["%s(%s)" % (os.path.basename(path), m) for m in members] or [os.path.basename(path)]
        package = owners.get(path)
        if package is None:
            raise LinkError("%s: no Debian package owns %s" % (", ".join(names), path))
        component = component_of(components, package)
        component.files[os.path.basename(path)] = path
        if members:
            component.archives[os.path.basename(path)] = members
        else:
            component.objects.append(os.path.basename(path))
        triplet = triplet_of(path)
        if component.source_package == "gcc-mingw-w64":
            for member, name in zip(members or [os.path.basename(path)], names):
                terms, sources = gcc_group(package, triplet, os.path.basename(path) if members else None, member, name, texts)
                component.credits.add(Credit(name, sources, terms))
        elif component.source_package == "mingw-w64":
            if package not in copyrights:
                copyrights[package] = read_copyright(package)
            copyright = copyrights[package]
            objects = read_objects(path if members else None, members or [path])
            stubs = 0
            for member, name in zip(members or [path], names):
                headers, code, lines_dump = objects[member]
                if is_import_stub(headers, code):
                    stubs += 1
                    continue
                sources = line_table_sources(lines_dump, name)
                if not sources:
                    raise LinkError("%s: no source file in its DWARF line table, and not an import stub" % name)
                pending.append((package, triplet, name, sources))
            if stubs:
                terms, definitions = stub_licence(copyright, path, texts)
                component.stubs.add(Stubs(os.path.basename(path), stubs, definitions, terms))
        else:
            raise LinkError("%s: no licence rule for Debian's package %s (source %s)"
                            % (", ".join(names), package, component.source_package))
    # An installed header is credited to the package that installed it, all
    # of them found by one look-up.
    installed = {os.path.realpath(source) for *_, sources in pending for source in sources if source.startswith("/")}
    header_owners = owning_packages(installed)
    for package, triplet, name, sources in pending:
        copyright = copyrights[package]
        for source in sorted(sources):
            owner = package
            if source.startswith("/"):
                source = os.path.realpath(source)
                owner = header_owners.get(source)
                if owner is None:
                    raise LinkError("%s: no Debian package owns its source %s" % (name, source))
            candidates = source_paths_in_copyright(source, triplet)
            if candidates is None:
                raise LinkError("%s: its source %s is not in mingw-w64's tree" % (name, source))
            paragraph, lines = single_terms(copyright, candidates, "%s, its source %s" % (name, source))
            terms = licence_group(copyright, paragraph, lines, name, texts)
            owner_component = component_of(components, owner)
            if owner_component.source_package != "mingw-w64":
                raise LinkError("%s: its source %s comes from %s, of another source package" % (name, source, owner))
            owner_component.credits.add(Credit(name, (source,), terms))
    result = []
    for package in sorted(components):
        component = components[package]
        expressions = {c.terms.expression for c in component.credits} | {s.terms.expression for s in component.stubs}
        component.expression = conjunction(expression_terms(expressions))
        result.append(component)
    return result, texts
