# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""What the verifier's modules share: where it runs from, the release's
limits and targets, git without configuration, a refusal, and how what it
found is said."""
import os
import subprocess

import releasing

# scripts/release, which holds the release steps and this package, and the
# checkout at its top: the verifier's own, trusted.
STEPS = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
SOURCE = os.path.dirname(os.path.dirname(STEPS))

MAX_RELEASE_BYTES = 16 * 1024 * 1024
# The release folders, one a target, from the trusted checkout's own list.
ARCHES = tuple(target.folder for target in releasing.read_targets())


# No git configuration or attributes but the commit's own, on either side of
# the sandbox: neither the system's nor the user's files, whose filters,
# export-subst or URL rewriting would change what is fetched or archived.
GIT_ENVIRONMENT = {"GIT_CONFIG_NOSYSTEM": "1", "GIT_CONFIG_GLOBAL": os.devnull, "GIT_ATTR_NOSYSTEM": "1",
                   "GIT_NO_REPLACE_OBJECTS": "1", "GIT_TERMINAL_PROMPT": "0"}
GIT = ["git", "-c", f"core.attributesFile={os.devnull}"]


class Refused(Exception):
    """What the check found that refuses the release: its FAIL lines, each
    already escaped where it names something of the download's or the
    sandbox's. verify-release alone prints them and gives the exit status."""

    def __init__(self, *lines):
        super().__init__(*lines)
        self.lines = lines


def shown(text):
    """Text from a download or the sandbox, safe for a terminal."""
    if isinstance(text, bytes):
        text = text.decode("utf-8", "backslashreplace")
    return "".join(c if c.isprintable() else c.encode("unicode_escape").decode("ascii") for c in text)


def ok(message):
    print(f"ok: {message}", flush=True)


def note(message):
    print(f"note: {message}", flush=True)


def run(arguments, **options):
    return subprocess.run(arguments, check=True, **options)


def run_quietly(arguments, what, **options):
    """Runs a tool, failing with WHAT and the tool's last words (escaped)."""
    try:
        return run(arguments, capture_output=True, **options)
    except subprocess.CalledProcessError as error:
        said = (error.stderr or error.stdout or b"")
        said = said if isinstance(said, bytes) else said.encode()
        raise Refused(f"{what}: {shown(said.strip().splitlines()[-1]) if said.strip() else f'exit status {error.returncode}'}")

