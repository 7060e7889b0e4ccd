# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""What an executable took from other people's code, read from its linker map.

Every archive member and whole object in the map is traced to the Debian
package that installed it, and by the rule of that package's source package
(RULES) to the files it was compiled from: mingw-w64's members through the
source files their DWARF line tables name, its import stubs through the
definition files they are made from, GCC's runtime member by member by the
table read from GCC's sources. The program's own objects are built again
with debugging data (own_objects), and the headers whose code their line
tables name are credited to them by the same tables. Each file's licence, copyright lines and
notices are what the file itself states, by the table of its upstream's
statements (gcc_runtime.py, mingw_w64_sources.py beside this module), which
holds for one upstream version. Anything that cannot be placed, and an
upstream version other than its table's, ends the release step, naming it
(LinkError).

Runs under /usr/bin/python3.
"""
import dataclasses
import hashlib
import json
import os
import re
import shlex
import subprocess
import tempfile
import types
import typing

import gcc_runtime
import mingw_w64_sources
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
    version), the archives (name to the members taken, each with the
    symbols it was taken for) and whole objects taken, the file of each by name (its real path), the credits and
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


@dataclasses.dataclass
class Own:
    """The program's own objects that took code from others' headers (the
    build's own, from this project's sources): their names, the credits of
    those headers, and the SPDX expression over them."""
    objects: list = dataclasses.field(default_factory=list)
    credits: set = dataclasses.field(default_factory=set)
    expression: str = ""


TARGETS = releasing.read_targets()

GCC_EXCEPTION = "GCC-exception-3.1"
EXCEPTION_START = "GCC RUNTIME LIBRARY EXCEPTION"
EXCEPTION_LAST_HEADING = "2. No Weakening of GCC Copyleft."


def run(*command):
    result = subprocess.run(command, capture_output=True)
    if result.returncode != 0:
        raise LinkError("%s failed: %s" % (command[0], result.stderr.decode(errors="replace").strip()))
    return result.stdout


def read_map(path):
    """The archive members and whole objects a linker map lists, as
    (archive or None, member or object, the symbol it was taken for or
    None) triples; paths are as the map gives them, relative ones being the
    build's own."""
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
                    taken.append((found.group(1), found.group(2), None))
                    line = line[found.end():]
                else:
                    in_members = False
            # The reference a member was taken for: FILE (SYMBOL), on its line or the next.
            referrer = re.search(r"\S\s+\((\S+)\)$", line) if in_members else None
            if referrer and taken and taken[-1][0] and taken[-1][2] is None:
                taken[-1] = taken[-1][:2] + (referrer.group(1),)
            found = re.match(r"^LOAD (\S+\.o)$", line)
            if found:
                taken.append((None, found.group(1), None))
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


def add_texts(texts, new, where):
    """Adds licence texts by SPDX name; one name has one text, its words the
    same wherever it is read, however its lines are broken."""
    for name, text in new.items():
        if texts.setdefault(name, text).split() != text.split():
            raise LinkError("%s: the licence %s is given two texts" % (where, name))


class Statement(typing.NamedTuple):
    """What one source file states, as its upstream's table reads it: the
    names of its statements, of the notices it asks for, and its copyright
    lines."""
    kinds: tuple
    notices: tuple
    copyright: tuple


def read_statements(table):
    """A SOURCES table as {path: Statement}."""
    statements = {}
    for line in table.strip().splitlines():
        words, _, lines = line.partition("|")
        path, kinds, *notices = words.split()
        statements[path] = Statement(tuple(kinds.split(",")), tuple(n for n in notices if n != "-"),
                                     tuple(l.strip() for l in lines.split(";") if l.strip()))
    return statements


class Upstream(typing.NamedTuple):
    """A source package's upstream as its table of statements gives it: its
    name, the table's module, and the table read once."""
    name: str
    table: types.ModuleType
    statements: dict

    def origin(self):
        return "%s %s's sources" % (self.name, self.table.VERSION)


GCC = Upstream("GCC", gcc_runtime, read_statements(gcc_runtime.SOURCES))
MINGW_W64 = Upstream("mingw-w64", mingw_w64_sources, read_statements(mingw_w64_sources.SOURCES))


def check_version(upstream, component):
    """Refuses a package whose upstream version is not the table's: the
    table's rows were read from that version's sources alone."""
    if component.upstream != upstream.table.VERSION:
        raise LinkError("%s %s is installed (%s %s), but %s was read from %s %s's sources: read the "
                        "new sources and the table again before shipping"
                        % (upstream.name, component.upstream, component.package, component.version,
                           os.path.basename(upstream.table.__file__), upstream.name, upstream.table.VERSION))


GCC_STATEMENTS = {}


def gcc_statement(package):
    """GCC's copyright line and the Runtime Library Exception's text, as
    Debian's copyright file for GCC's package states them (read once): the
    exception's text, and the rule for a file that states nothing."""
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


def licence_text(upstream, package, name, where):
    """The text of the licence NAME: the table's, one Debian installs, or
    for GCC's exception, Debian's copyright file's."""
    if name == GCC_EXCEPTION:
        return gcc_statement(package)[1]
    if name in upstream.table.TEXTS:
        return upstream.table.TEXTS[name]
    installed = getattr(upstream.table, "INSTALLED_TEXTS", {}).get(name)
    if installed is None:
        raise LinkError("%s: the licence %s has no text" % (where, name))
    try:
        with open(installed, encoding="utf-8") as text:
            return text.read()
    except OSError as error:
        raise LinkError("%s: the text of %s: %s" % (where, name, error))


def source_terms(upstream, package, path, where, texts):
    """The Terms of one source file by what it states (its upstream's
    table), its licence texts put into TEXTS; fails for a file the table
    does not hold."""
    statement = upstream.statements.get(path)
    if statement is None:
        raise LinkError("%s: its source %s is not in the table of %s (%s)"
                        % (where, path, upstream.origin(), os.path.basename(upstream.table.__file__)))
    if "unread" in statement.kinds:
        raise LinkError("%s: its source %s states terms not yet read into the table of %s (%s)"
                        % (where, path, upstream.origin(), os.path.basename(upstream.table.__file__)))
    kinds = [upstream.table.STATEMENTS[kind] for kind in statement.kinds]
    lines = statement.copyright + tuple(kind["copyright"] for kind in kinds if kind.get("copyright"))
    # GCC's files that state nothing: Debian's copyright file's line for GCC.
    lines += tuple(gcc_statement(package)[0] for kind in kinds if kind.get("debian_copyright"))
    expression = conjunction(expression_terms(kind["expression"] for kind in kinds))
    found = {}
    for name in re.findall(r"[A-Za-z0-9.+-]+", expression):
        if name not in ("AND", "OR", "WITH"):
            found[name] = licence_text(upstream, package, name, where)
    add_texts(texts, found, where)
    notices = tuple(upstream.table.NOTICES[notice] for notice in statement.notices)
    return Terms(expression, upstream.origin(), lines, " ".join(kind["why"] for kind in kinds), notices)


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
        # The line program starts at entry 1; a unit with no line numbers
        # (declarations only) takes no code from it.
        used = {int(n) for n in re.findall(r"Set File Name to entry (\d+)", table)}
        if "No Line Number Statements." not in table:
            used.add(1)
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


I386 = "0x14c"  # the PE machine whose C symbols take a leading underscore, which a map leaves out


def defined_symbols(triplet, path):
    """The external symbols an object defines, by its symbol table."""
    table = run(triplet + "-objdump", "-t", path).decode(errors="replace")
    return set(re.findall(r"^\[\s*\d+\]\(sec\s+[1-9]\d*\)\(fl [^)]*\)\(ty [^)]*\)\(scl\s+2\) \(nx \d+\) \S+ (\S+)$",
                          table, re.M))


def read_objects(archive, members):
    """For each member of an archive ({name: the symbols the map says it
    was taken for}; for a whole object, archive being None and members its
    one path): the section headers, .text and DWARF line tables, as objdump
    gives them, of each copy of that name it may be. A linker map names a
    member by its name alone, and an archive may hold two of one name
    (libmingwex.a's strtof.o, from gdtoa/strtof.c and stdio/strtof.c): the
    one that defines a symbol it was taken for, or where none tells them
    apart, each."""
    # The target's own binutils, which the build has: no host ones.
    target = target_of(archive or next(iter(members)))
    triplet = target.triple
    prefix = "_" if target.machine == I386 else ""
    with tempfile.TemporaryDirectory() as folder:
        if archive:
            held = run(triplet + "-ar", "t", archive).decode(errors="surrogateescape").splitlines()
            wanted = sorted(members)
            run(triplet + "-ar", "x", "--output", folder, archive, *[m for m in wanted if held.count(m) == 1])
            paths = {member: [os.path.join(folder, member)] for member in wanted if held.count(member) == 1}
            for member in (m for m in wanted if held.count(m) != 1):
                copies = []
                for number in range(1, held.count(member) + 1):
                    copy = os.path.join(folder, "copy%d" % number)
                    os.makedirs(copy, exist_ok=True)
                    run(triplet + "-ar", "xN", str(number), "--output", copy, archive, member)
                    copies.append(os.path.join(copy, member))
                if not copies:
                    raise LinkError("%s(%s): no such member" % (os.path.basename(archive), member))
                wanted_symbols = {prefix + symbol for symbol in members[member]}
                defining = [c for c in copies if wanted_symbols & defined_symbols(triplet, c)]
                paths[member] = defining or copies
        else:
            paths = {member: [member] for member in members}
        files = sorted({path for copies in paths.values() for path in copies})
        dumps = [split_by_file(run(triplet + "-objdump", *options, *files).decode(errors="replace"), files)
                 for options in (["-h"], ["-s", "-j", ".text"], ["--dwarf=rawline"])]
    return {member: [tuple(dump[path] for dump in dumps) for path in copies] for member, copies in paths.items()}


def target_of(path):
    """The target (scripts/targets.txt) whose MinGW-w64 tree PATH is in."""
    for target in TARGETS:
        if "/%s/" % target.triple in path:
            return target
    raise LinkError("%s: no MinGW-w64 target in its path" % path)


def gcc_table():
    rows = {}
    for line in gcc_runtime.MEMBERS.strip().splitlines():
        archive, member, targets, *sources = line.split()
        for target in targets.split(","):
            rows[(target, archive, member)] = tuple(tuple(source.split("|")) for source in sources)
    return rows


GCC_MEMBERS = gcc_table()


def credit_gcc(component, path, members, names, texts):
    """Credits members of GCC's runtime (MEMBERS: {name: the symbols it
    was taken for}; empty for a whole object) by the table: each source
    file the member is built from."""
    check_version(GCC, component)
    target = target_of(path).target
    archive = os.path.basename(path) if members else "-"
    for member, name in zip(members or [os.path.basename(path)], names):
        sources = GCC_MEMBERS.get((target, archive, member))
        if sources is None:
            raise LinkError("%s: not in the table of GCC's runtime members (gcc_runtime.py) for %s, "
                            "so its licence is not known" % (name, target_of(path).triple))
        for alternatives in sources:
            terms = [source_terms(GCC, component.package, source, name, texts) for source in alternatives]
            if len({t._replace(copyright=()) for t in terms}) != 1:
                raise LinkError("%s: its sources %s state different terms" % (name, " and ".join(alternatives)))
            # Either file may have given it: the copyright lines of both.
            lines = tuple(dict.fromkeys(line for t in terms for line in t.copyright))
            component.credits.add(Credit(name, alternatives, terms[0]._replace(copyright=lines)))
    return []


def credit_stubs(component, path, count, texts):
    """Credits an import library's stubs: under what the definition file
    they are made from states. mingw-w64 has most DLLs' in lib-common as
    NAME.def.in, some in the target's own folder (lib32, lib64) as
    NAME.def, and the stubs do not record which, so those of the two that
    exist must state the same."""
    name = re.sub(r"^lib|\.a$", "", os.path.basename(path))
    definitions = ("mingw-w64-crt/lib-common/%s.def.in" % name, "mingw-w64-crt/%s/%s.def" % (target_of(path).crt, name))
    where = os.path.basename(path)
    present = [d for d in definitions if d in MINGW_W64.statements]
    terms = {source_terms(MINGW_W64, component.package, d, where, texts) for d in present or definitions}
    if len(terms) != 1:
        raise LinkError("%s: its stubs' definition files %s state different terms" % (where, " and ".join(definitions)))
    component.stubs.add(Stubs(where, count, definitions, terms.pop()))


def credit_mingw_w64(component, path, members, names, texts):
    """Places mingw-w64's members (MEMBERS as credit_gcc takes them) or a
    whole object by their DWARF line tables and credits their stubs;
    returns (component, member, target, source files) for each other
    member, credited once their headers' owners are known."""
    check_version(MINGW_W64, component)
    objects = read_objects(path if members else None, members or {path: set()})
    stubs = 0
    pending = []
    for member, name in zip(members or [path], names):
        copies = objects[member]
        if all(is_import_stub(headers, code) for headers, code, _ in copies):
            stubs += 1
            continue
        # Of copies of one name, the sources of each: either may be the one.
        sources = set().union(*(line_table_sources(lines_dump, name) for _, _, lines_dump in copies))
        if not sources:
            raise LinkError("%s: no source file in its DWARF line table, and not an import stub" % name)
        pending.append((component, name, target_of(path), sources))
    if stubs:
        credit_stubs(component, path, stubs, texts)
    return pending


def tree_path(source, target):
    """Where a source file stands in mingw-w64's tree: a path of the build,
    or an installed header (the target's own or the targets' shared ones),
    which comes from the CRT's headers or the Windows API's, the one of the
    two the table holds."""
    if not source.startswith("/"):
        return source
    for include in ("/usr/%s/include/" % target.triple, "/usr/share/mingw-w64/include/"):
        if source.startswith(include):
            name = source[len(include):]
            held = [tree + name for tree in ("mingw-w64-headers/crt/", "mingw-w64-headers/include/")
                    if tree + name in MINGW_W64.statements]
            return held[0] if len(held) == 1 else "mingw-w64-headers/{crt,include}/" + name
    return None


def credit_headers(components, pending, texts):
    """Credits mingw-w64's members' source files, each to the package that
    holds it: an installed header to the one that installed it, all of
    them found by one look-up."""
    installed = {os.path.realpath(s) for *_, sources in pending for s in sources if s.startswith("/")}
    owners = owning_packages(installed)
    for member_component, name, target, sources in pending:
        for source in sorted(sources):
            owner = None
            if source.startswith("/"):
                source = os.path.realpath(source)
                owner = owners.get(source)
                if owner is None:
                    raise LinkError("%s: no Debian package owns its source %s" % (name, source))
            in_tree = tree_path(source, target)
            if in_tree is None:
                raise LinkError("%s: its source %s is not in mingw-w64's tree" % (name, source))
            component = component_of(components, owner) if owner else member_component
            if component.source_package != "mingw-w64":
                raise LinkError("%s: its source %s comes from %s, of another source package"
                                % (name, source, component.package))
            terms = source_terms(MINGW_W64, component.package, in_tree, name, texts)
            component.credits.add(Credit(name, (in_tree,), terms))


def gcc_tree_path(source, target):
    """Where an installed header of libstdc++ stands in GCC's tree: the
    target's own by the table (TARGET_HEADERS); the others in
    libstdc++-v3/include or libsupc++ (bits/ dropped), or without a suffix
    (<tuple>) in include/std or include/c_global, the one of them the table
    holds; None for any other file."""
    found = re.match(r"^/usr/lib/gcc/%s/[^/]+/include/c\+\+/(.+)$" % re.escape(target.triple), source)
    if not found:
        return None
    name = found.group(1)
    if name.startswith(target.triple + "/"):
        return gcc_runtime.TARGET_HEADERS.get(name[len(target.triple) + 1:], "libstdc++-v3/config/" + name)
    held = [path for path in ["libstdc++-v3/include/" + name, "libstdc++-v3/libsupc++/" + re.sub(r"^bits/", "", name)]
            + (["libstdc++-v3/include/std/" + name, "libstdc++-v3/include/c_global/" + name] if "/" not in name else [])
            if path in GCC.statements]
    return held[0] if len(held) == 1 else "libstdc++-v3/include/" + name


class Rule(typing.NamedTuple):
    """How one Debian source package's members are credited: its upstream
    (the table of its statements), the step that places them, and where
    one of its installed headers stands in its upstream's tree."""
    upstream: Upstream
    credit: typing.Callable
    header: typing.Callable


# The one table of rules, by Debian source package, that the notices, the
# bill of materials and its check read.
RULES = {
    "gcc-mingw-w64": Rule(GCC, credit_gcc, gcc_tree_path),
    "mingw-w64": Rule(MINGW_W64, credit_mingw_w64, tree_path),
}

COMPILE_COMMANDS = "compile_commands.json"


def build_folder(map_path):
    """The build whose own objects a map names by relative paths: the
    nearest folder, from the map's own up, that holds its compile commands
    (CMake's)."""
    folder = os.path.dirname(os.path.abspath(map_path))
    while not os.path.isfile(os.path.join(folder, COMPILE_COMMANDS)):
        if folder == os.path.dirname(folder):
            return None
        folder = os.path.dirname(folder)
    return folder


def archive_members(path):
    """{name: [its bytes, for each member of that name]} of an ar archive
    (GNU's form: long names in its // table)."""
    with open(path, "rb") as file:
        data = file.read()
    if not data.startswith(b"!<arch>\n"):
        raise LinkError("%s is not an ar archive" % path)
    members = {}
    long_names = b""
    offset = 8
    while offset + 60 <= len(data):
        header = data[offset:offset + 60]
        name, size = header[:16].rstrip(b" "), int(header[48:58])
        body = data[offset + 60:offset + 60 + size]
        if name == b"//":
            long_names = body
        elif name != b"/":
            if name.startswith(b"/"):
                start = int(name[1:])
                name = long_names[start:long_names.index(b"/\n", start)]
            members.setdefault(name.rstrip(b"/").decode(errors="surrogateescape"), []).append(body)
        offset += 60 + size + (size & 1)
    return members


def section_names(data):
    """The section names of a COFF object's bytes."""
    count, optional = int.from_bytes(data[2:4], "little"), int.from_bytes(data[16:18], "little")
    start = 20 + optional
    return [data[start + 40 * n:start + 40 * n + 8].rstrip(b"\0").decode(errors="replace") for n in range(count)]


def own_compiles(map_path, entries):
    """The build's folder, and the compile command that made each of the
    program's own objects (ENTRIES: the map's relative (archive or None,
    member or object)), by its name: matched by its bytes to the outputs of
    the build's compile commands (CMake's, found from the map's folder up),
    run in the folder the link ran in, whose paths the map gives. An object
    no command made must hold resources alone (windres's .rsrc)."""
    found = build_folder(map_path)
    if found is None:
        raise LinkError("%s: no %s beside the map or above it, so the headers that gave the program's own "
                        "objects code are not known" % (map_path, COMPILE_COMMANDS))
    listing = os.path.join(found, COMPILE_COMMANDS)
    with open(listing, encoding="utf-8") as file:
        commands = [(command, command.get("arguments") or shlex.split(command["command"]))
                    for command in json.load(file)]
    # The link ran in the one of the folders the compiles ran in that holds every object the map names.
    held = [directory for directory in sorted({command["directory"] for command, _ in commands})
            if all(os.path.isfile(os.path.join(directory, archive or member)) for archive, member in entries)]
    if len(held) != 1:
        raise LinkError("%s: %s of the folders its compiles ran in holds the program's own objects the map names"
                        % (listing, "none" if not held else "more than one"))
    folder = held[0]
    made = {}  # the SHA-256 of an object's bytes -> the compile command that made it
    for command, arguments in commands:
        output = os.path.join(command["directory"], arguments[arguments.index("-o") + 1]) if "-o" in arguments else ""
        if os.path.isfile(output):
            with open(output, "rb") as file:
                made[hashlib.sha256(file.read()).hexdigest()] = (command, arguments)
    built = {}
    for archive, member in entries:
        name = "%s(%s)" % (os.path.basename(archive), member) if archive else os.path.basename(member)
        if archive:
            copies = archive_members(os.path.join(folder, archive)).get(member, [])
        else:
            with open(os.path.join(folder, member), "rb") as file:
                copies = [file.read()]
        matched = {hashlib.sha256(c).hexdigest() for c in copies} & set(made)
        if len(matched) == 1:
            built[name] = made[matched.pop()]
        elif not (copies and all(set(section_names(c)) <= {".rsrc"} for c in copies)):
            raise LinkError("%s: no compile command in %s made it, so the headers that gave it code are not known"
                            % (name, listing))
    return folder, built


def headers_taken(folder, built):
    """For each object (BUILT: own_compiles's), its target and the files
    outside its own sources that gave it code: built again by its command
    with -g, at once, in a scratch folder within FOLDER, and read from the
    line tables."""
    with tempfile.TemporaryDirectory(dir=folder, prefix="notices-") as scratch:
        runs = {}
        try:
            for number, (name, (command, arguments)) in enumerate(sorted(built.items())):
                output = os.path.join(scratch, "%d.o" % number)
                again = list(arguments)
                again[again.index("-o") + 1] = output
                runs[name] = (output, subprocess.Popen(again + ["-g"], cwd=command["directory"],
                                                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE))
        except OSError as error:
            raise LinkError("%s: cannot be built again with -g: %s" % (name, error))
        finally:
            # Every compile started ends before the scratch folder goes.
            said = {name: process.communicate()[1] for name, (_, process) in runs.items()}
        taken = {}
        for name, (output, process) in runs.items():
            if process.returncode != 0:
                raise LinkError("%s: built again with -g, it fails: %s"
                                % (name, said[name].decode(errors="replace").strip()))
            command, arguments = built[name]
            compiler = os.path.basename(arguments[0])
            target = next((t for t in TARGETS if compiler.startswith(t.triple + "-")), None)
            if target is None:
                raise LinkError("%s: its compiler %s is of no MinGW-w64 target" % (name, compiler))
            dump = run(target.triple + "-objdump", "--dwarf=rawline", output).decode(errors="replace")
            # The program's own files: relative (the build maps the checkout's paths away) or beside its source.
            own_folder = os.path.dirname(command["file"]) + "/"
            taken[name] = (target, {os.path.realpath(s) for s in line_table_sources(dump, name)
                                    if os.path.isabs(s) and not s.startswith(own_folder)})
    return taken


def own_objects(taken, map_path, components, texts):
    """The program's own objects (the map's relative paths; TAKEN:
    read_map's) and what others' headers gave their code: each built again
    with -g (own_compiles, headers_taken; the shipped objects are not
    touched, and -g does not change the code GCC generates), and each
    installed header its line tables name credited by the rule of the
    Debian source package that installed it."""
    own = Own()
    entries = [(archive, member) for archive, member, _ in taken if not os.path.isabs(archive or member)]
    if not entries:
        return own
    headers = headers_taken(*own_compiles(map_path, entries))
    owners = owning_packages({header for _, found in headers.values() for header in found})
    facts = {}
    for name, (target, found) in sorted(headers.items()):
        for header in sorted(found):
            owner = owners.get(header)
            if owner is None:
                raise LinkError("%s: no Debian package owns %s, whose code it holds" % (name, header))
            package = facts.setdefault(owner, components.get(owner) or package_facts(owner))
            rule = RULES.get(package.source_package)
            if rule is None:
                raise LinkError("%s: its code from %s: no licence rule for Debian's package %s (source %s)"
                                % (name, header, owner, package.source_package))
            check_version(rule.upstream, package)
            in_tree = rule.header(header, target)
            if in_tree is None:
                raise LinkError("%s: its code from %s, which is not in %s's tree" % (name, header, rule.upstream.name))
            own.credits.add(Credit(name, (in_tree,), source_terms(rule.upstream, owner, in_tree, name, texts)))
    own.objects = sorted({c.member for c in own.credits})
    own.expression = conjunction(expression_terms(c.terms.expression for c in own.credits))
    return own


def component_of(components, package):
    if package not in components:
        components[package] = package_facts(package)
    return components[package]


def taken_files(taken):
    """The archives and objects from outside the build that a map shows
    (TAKEN: read_map's), by real path, each with the members taken (none
    for a whole object) and the symbols each was taken for."""
    by_file = {}
    for archive, member, symbol in taken:
        path = archive or member
        if os.path.isabs(path):  # relative: the build's own objects, from this project's sources
            members = by_file.setdefault(os.path.realpath(path), {})
            if archive:
                members.setdefault(member, set()).update([symbol] if symbol else [])
    return by_file


def linked_components(map_path):
    """The Components one executable took, one per Debian package, sorted
    by package; what others' headers gave the program's own objects (Own);
    and each licence's text, by SPDX name."""
    in_map = read_map(map_path)
    taken = taken_files(in_map)
    owners = owning_packages(set(taken))
    components = {}
    texts = {}
    pending = []
    for path in sorted(taken):
        members = sorted(taken[path])
        names = ["%s(%s)" % (os.path.basename(path), m) for m in members] or [os.path.basename(path)]
        package = owners.get(path)
        if package is None:
            raise LinkError("%s: no Debian package owns %s" % (", ".join(names), path))
        component = component_of(components, package)
        component.files[os.path.basename(path)] = path
        if members:
            component.archives[os.path.basename(path)] = dict(sorted(taken[path].items()))
        else:
            component.objects.append(os.path.basename(path))
        rule = RULES.get(component.source_package)
        if rule is None:
            raise LinkError("%s: no licence rule for Debian's package %s (source %s)"
                            % (", ".join(names), package, component.source_package))
        pending += rule.credit(component, path, dict(sorted(taken[path].items())), names, texts)
    credit_headers(components, pending, texts)
    own = own_objects(in_map, map_path, components, texts)
    result = []
    for package in sorted(components):
        component = components[package]
        expressions = {c.terms.expression for c in component.credits} | {s.terms.expression for s in component.stubs}
        component.expression = conjunction(expression_terms(expressions))
        result.append(component)
    return result, own, texts
