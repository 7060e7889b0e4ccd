#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""Reads the application manifest out of a built executable, as Windows finds
it (resource type RT_MANIFEST, id 1), parses it as XML and checks what it must
declare.

Usage: check_manifest.py EXECUTABLE ARCHITECTURE VERSION   (x86 or amd64; the VERSION file's)
"""
import struct
import sys
import xml.etree.ElementTree as ElementTree

RT_MANIFEST = 24
ASM_V1 = "urn:schemas-microsoft-com:asm.v1"
ASM_V3 = "urn:schemas-microsoft-com:asm.v3"
COMPATIBILITY = "urn:schemas-microsoft-com:compatibility.v1"
SETTINGS_2005 = "http://schemas.microsoft.com/SMI/2005/WindowsSettings"
SETTINGS_2016 = "http://schemas.microsoft.com/SMI/2016/WindowsSettings"
SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}


def read_resource(image, type_id, name_id):
    """The bytes of the first language of resource type_id/name_id."""
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        raise ValueError("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", image, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva = struct.unpack_from("<I", image, directories + 2 * 8)[0]
    table = []
    for i in range(sections):
        entry = optional + optional_size + 40 * i
        size, rva, raw_size, raw = struct.unpack_from("<IIII", image, entry + 8)
        table.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in table:
            if start <= rva < start + size:
                return rva - start + raw
        raise ValueError("RVA 0x%x outside every section" % rva)

    root = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", image, root + directory)
        for i in range(named + numbered):
            ident, target = struct.unpack_from("<II", image, root + directory + 16 + 8 * i)
            yield ident, target

    def child(directory, wanted):
        for ident, target in entries(directory):
            if not ident & 0x80000000 and ident == wanted and target & 0x80000000:
                return target & 0x7FFFFFFF
        return None

    names = child(0, type_id)
    languages = child(names, name_id) if names is not None else None
    if languages is None:
        return None
    _, data = next(entries(languages))
    data_rva, size = struct.unpack_from("<II", image, root + data)
    start = offset(data_rva)
    return image[start:start + size]


def main():
    executable, architecture, version = sys.argv[1], sys.argv[2], sys.argv[3]
    failures = []

    def check(condition, what):
        print(("ok: " if condition else "FAIL: ") + what)
        if not condition:
            failures.append(what)

    with open(executable, "rb") as file:
        manifest = read_resource(file.read(), RT_MANIFEST, 1)
    if manifest is None:
        print("FAIL: no RT_MANIFEST resource 1 in %s" % executable)
        return 1
    root = ElementTree.fromstring(manifest)
    check(root.tag == "{%s}assembly" % ASM_V1 and root.get("manifestVersion") == "1.0", "an asm.v1 assembly")

    identity = root.find("{%s}assemblyIdentity" % ASM_V1)
    check(identity is not None and identity.get("version") == version, f"identity version {version}")
    check(identity is not None and identity.get("processorArchitecture") == architecture,
          "identity architecture %s" % architecture)
    check(identity is not None and identity.get("type") == "win32" and bool(identity.get("name")),
          "identity of type win32 with a name")

    levels = root.findall("{%s}trustInfo/{%s}security/{%s}requestedPrivileges/{%s}requestedExecutionLevel"
                          % (ASM_V3, ASM_V3, ASM_V3, ASM_V3))
    check(len(levels) == 1 and levels[0].get("level") == "asInvoker" and levels[0].get("uiAccess") == "false",
          "requestedExecutionLevel asInvoker, uiAccess false")

    declared = {os.get("Id") for os in root.findall(
        "{%s}compatibility/{%s}application/{%s}supportedOS" % (COMPATIBILITY, COMPATIBILITY, COMPATIBILITY))}
    for guid, name in SUPPORTED_OS.items():
        check(guid in declared, "supportedOS %s" % name)
    others = sorted(declared - SUPPORTED_OS.keys())
    check(not others, "no other supportedOS" + (": %s" % ", ".join(others) if others else ""))

    settings = "{%s}application/{%s}windowsSettings/" % (ASM_V3, ASM_V3)
    aware = root.find(settings + "{%s}dpiAware" % SETTINGS_2005)
    awareness = root.find(settings + "{%s}dpiAwareness" % SETTINGS_2016)
    check(aware is not None and aware.text.strip() == "true/pm", "dpiAware true/pm")
    check(awareness is not None and awareness.text.strip() == "PerMonitorV2", "dpiAwareness PerMonitorV2")

    dependencies = [d.attrib for d in root.findall(
        "{%s}dependency/{%s}dependentAssembly/{%s}assemblyIdentity" % (ASM_V1, ASM_V1, ASM_V1))]
    check({"type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
           "processorArchitecture": "*", "publicKeyToken": "6595b64144ccf1df", "language": "*"} in dependencies,
          "depends on Microsoft.Windows.Common-Controls 6.0.0.0")

    if failures:
        print("%d check(s) failed for %s" % (len(failures), executable))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
