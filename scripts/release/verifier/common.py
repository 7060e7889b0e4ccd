# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""What the verifier's modules share: where it runs from, the release's
limits and targets, git without configuration, a refusal and what cannot be
checked here, and how what it found is said."""
import functools
import os
import subprocess

import releasing

# scripts/release, which holds the release steps and this package, and the
# checkout at its top: the verifier's own, trusted.
STEPS = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
SOURCE = os.path.dirname(os.path.dirname(STEPS))

MAX_RELEASE_BYTES = 16 * 1024 * 1024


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


class CannotCheck(Refused):
    """What this machine or the call lacks for the check to be made, whatever
    the release: said as a refusal is, with an exit status of its own."""


@functools.lru_cache(maxsize=None)
def arches():
    """The release folders, one a target, from the trusted checkout's own
    list, read when first needed, so that a broken list is a FAIL line."""
    try:
        return tuple(target.folder for target in releasing.read_targets())
    except (OSError, ValueError) as error:
        raise CannotCheck(f"the verifier's own list of targets cannot be read: {shown(str(error))}")


def plain_git(work, transports):
    """Every git run from here on sees the verifier's own GIT_* settings
    alone, none of the caller's (GIT_DIR, GIT_CONFIG_COUNT, GIT_SSH_COMMAND
    and every other), only TRANSPORTS (GIT_ALLOW_PROTOCOL's form), and no
    repository above WORK. Gives the fresh empty folder, WORK's, that git
    runs in."""
    for name in [name for name in os.environ if name.startswith("GIT_")]:
        del os.environ[name]
    os.environ.update(GIT_ENVIRONMENT, GIT_CEILING_DIRECTORIES=work, GIT_ALLOW_PROTOCOL=transports)
    empty = os.path.join(work, "git")
    os.mkdir(empty)
    return empty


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
    """Runs a tool, failing with WHAT and the tool's last words (escaped),
    git's as git_said picks them."""
    try:
        return run(arguments, capture_output=True, **options)
    except subprocess.CalledProcessError as error:
        said = (error.stderr or error.stdout or b"")
        said = said if isinstance(said, bytes) else said.encode()
        if arguments[0] == "git":
            words = git_said(said)
        else:
            words = shown(said.strip().splitlines()[-1]) if said.strip() else ""
        raise Refused(f"{what}: {words or f'exit status {error.returncode}'}")


def git_said(said):
    """What git said that names its cause: its first fatal: or error: line,
    else its last line that is not a hint; with the remedy where that is a
    repository of another user's, which git refuses to read."""
    lines = [line.strip() for line in said.decode("utf-8", "backslashreplace").splitlines() if line.strip()]
    cause = next((line for line in lines if line.startswith(("fatal:", "error:"))),
                 next((line for line in reversed(lines) if not line.startswith("hint:")), ""))
    if "detected dubious ownership" in cause:
        return (f"{shown(cause)}: git reads no repository that another user owns; run the check as its owner, or"
                " use a clone of your own (of the trusted repository: git clone --mirror, named with --remote)")
    return shown(cause)


def run_git(arguments, what, **options):
    """git ARGUMENTS on the verifier's own repositories, failing as what
    cannot be checked here, with WHAT and what git said of its cause."""
    try:
        return run([*GIT, *arguments], capture_output=True, **options)
    except subprocess.CalledProcessError as error:
        said = error.stderr if isinstance(error.stderr, bytes) else (error.stderr or "").encode()
        raise CannotCheck(f"{what}: {git_said(said) or f'exit status {error.returncode}'}")
