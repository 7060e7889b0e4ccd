#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""CMakePresets.json and the toolchain files, which cannot read
scripts/targets.txt, checked against it: for each target, TARGET-shipped
(configure, build) with cmake/TRIPLE-win32.cmake and TARGET (configure,
build, test) with cmake/TRIPLE.cmake, given the shipped tree's program
(and the 64-bit tests the 32-bit one's), each toolchain file naming its
processor and triple; and no preset of a target the list lacks. Then the
same check of tampered copies, one row per claim, each of which it must
refuse.
Usage: presets_test.py SOURCE_DIR
"""
import copy
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # the checkout stays as it is
top = sys.argv[1]
sys.path.insert(0, os.path.join(top, "scripts", "release"))
import releasing  # noqa: E402

NATIVE = "windows"  # the native MinGW-w64 preset, of no cross target


def toolchain_words(path):
    """{variable: value} of the set() lines of a toolchain file."""
    with open(path, encoding="utf-8") as file:
        return dict(re.findall(r"^set\((\w+) (\S+)\)$", file.read(), re.M))


def differences(presets, targets, toolchains):
    """What in the presets and the toolchain files disagrees with the list."""
    found = []
    shipped_first = "${sourceDir}/build/%s-shipped/bin/logonsid.exe" % targets[0].target
    wanted = {"configurePresets": set(), "buildPresets": set(), "testPresets": set()}
    for kind in wanted:
        for preset in presets.get(kind, []):
            if preset.get("hidden") or preset["name"] == NATIVE:
                continue
            wanted[kind].add(preset["name"])
    configure = {p["name"]: p for p in presets.get("configurePresets", [])}
    names = set()
    for target in targets:
        for name, toolchain in ((target.target + "-shipped", target.triple + "-win32"), (target.target, target.triple)):
            names.add(name)
            preset = configure.get(name)
            if preset is None:
                found.append(f"no configure preset {name}")
                continue
            if preset.get("toolchainFile") != "${sourceDir}/cmake/%s.cmake" % toolchain:
                found.append(f"{name}'s toolchain file is {preset.get('toolchainFile')}, not cmake/{toolchain}.cmake")
            words = toolchains.get(toolchain, {})
            if words.get("CMAKE_SYSTEM_PROCESSOR") != target.target or words.get("MINGW_TARGET") != target.triple:
                found.append(f"cmake/{toolchain}.cmake does not name {target.target} and {target.triple}")
            if name == target.target:
                variables = preset.get("cacheVariables", {})
                shipped = "${sourceDir}/build/%s-shipped/bin/logonsid.exe" % target.target
                if variables.get("LOGONSID_SHIPPED_PROGRAM") != shipped:
                    found.append(f"{name} is not given {shipped}")
                if target != targets[0] and variables.get("LOGONSID_32BIT_PROGRAM") != shipped_first:
                    found.append(f"{name} is not given {shipped_first}")
    for kind, tested in (("configurePresets", names), ("buildPresets", names),
                         ("testPresets", {t.target for t in targets})):
        for name in sorted(wanted[kind] ^ tested):
            found.append(f"{kind}: {name} " + ("is of no target in the list" if name in wanted[kind] else "is missing"))
        for preset in presets.get(kind, []):
            if kind != "configurePresets" and preset.get("configurePreset") != preset["name"]:
                found.append(f"{kind}: {preset['name']} configures {preset.get('configurePreset')}")
    return found


targets = releasing.read_targets()
with open(os.path.join(top, "CMakePresets.json"), encoding="utf-8") as file:
    presets = json.load(file)
toolchains = {}
for target in targets:
    for name in (target.triple, target.triple + "-win32"):
        toolchains[name] = toolchain_words(os.path.join(top, "cmake", name + ".cmake"))

failures = 0
found = differences(presets, targets, toolchains)
if found:
    failures += 1
    print("FAIL: CMakePresets.json and the toolchain files differ from scripts/targets.txt:", *found, sep="\n  ")
else:
    print("ok: CMakePresets.json and the toolchain files are the list's")


def without(kind, name):
    tampered = copy.deepcopy(presets)
    tampered[kind] = [p for p in tampered[kind] if p["name"] != name]
    return tampered


def edited(kind, name, key, value):
    tampered = copy.deepcopy(presets)
    for preset in tampered[kind]:
        if preset["name"] == name:
            if isinstance(value, dict):
                preset.setdefault(key, {}).update(value)
            else:
                preset[key] = value
    return tampered


def added(kind, preset):
    tampered = copy.deepcopy(presets)
    tampered[kind].append(preset)
    return tampered


first, second = targets[0], targets[-1]
wrong_toolchain = copy.deepcopy(toolchains)
wrong_toolchain[first.triple]["MINGW_TARGET"] = second.triple
other_target = releasing.Target("arm64", "aarch64", "aarch64-w64-mingw32", "arm64", "0xaa64", "aarch64", "libarm64")
rows = [
    ("a shipped configure preset missing", without("configurePresets", first.target + "-shipped"), targets, toolchains),
    ("a test configure preset missing", without("configurePresets", second.target), targets, toolchains),
    ("a build preset missing", without("buildPresets", second.target + "-shipped"), targets, toolchains),
    ("a test preset missing", without("testPresets", first.target), targets, toolchains),
    ("a shipped preset with the posix toolchain",
     edited("configurePresets", first.target + "-shipped", "toolchainFile",
            "${sourceDir}/cmake/%s.cmake" % first.triple), targets, toolchains),
    ("a test preset given another tree's program",
     edited("configurePresets", second.target, "cacheVariables",
            {"LOGONSID_SHIPPED_PROGRAM": "${sourceDir}/build/%s-shipped/bin/logonsid.exe" % first.target}),
     targets, toolchains),
    ("the 64-bit tests not given the 32-bit program",
     edited("configurePresets", second.target, "cacheVariables", {"LOGONSID_32BIT_PROGRAM": ""}), targets, toolchains),
    ("a build preset that configures another", edited("buildPresets", first.target, "configurePreset", second.target),
     targets, toolchains),
    ("a preset of a target the list lacks", added("testPresets", {"name": "aarch64", "configurePreset": "aarch64"}),
     targets, toolchains),
    ("a toolchain file naming another triple", presets, targets, wrong_toolchain),
    ("a target of the list with no presets", presets, targets + [other_target], toolchains),
]
for what, tampered, its_targets, its_toolchains in rows:
    if differences(tampered, its_targets, its_toolchains):
        print(f"ok: refused: {what}")
    else:
        failures += 1
        print(f"FAIL: not refused: {what}")
sys.exit(1 if failures else 0)
