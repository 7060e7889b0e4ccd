# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The trusted history: the trusted repository, asked live, vouches for the
commit, which is then fetched from it, and the commit's VERSION is the
release's (step 3 of docs/releasing.md)."""
import os
import subprocess

from .common import GIT, SOURCE, Refused, ok, run, run_quietly, shown

# VERSION's most bytes: four numbers and a newline, with room to spare.
MAX_VERSION_BYTES = 64


def remote_url(remote):
    """The trusted repository: a remote of this checkout, or a URL or path."""
    named = subprocess.run([*GIT, "-C", SOURCE, "remote", "get-url", "--", remote], capture_output=True, text=True)
    if named.returncode == 0:
        return named.stdout.strip()
    if remote == "origin":
        raise Refused(f"this checkout ({SOURCE}) has no remote origin: name the trusted repository with --remote")
    return remote


def ask_remote(url, refs):
    """{ref: object} for REFS, asked of the trusted repository now."""
    try:
        listed = run([*GIT, "ls-remote", "--", url, *refs], capture_output=True, text=True, stdin=subprocess.DEVNULL).stdout
    except subprocess.CalledProcessError as error:
        last = error.stderr.strip().splitlines()[-1:] or [f"exit status {error.returncode}"]
        raise Refused(f"cannot reach the trusted repository {shown(url)} ({shown(last[0])}): checking a release asks it"
             " which commit is which, over the network")
    return {ref: object_id for object_id, ref in (line.split("\t", 1) for line in listed.splitlines())}


def fetch_trusted(url, refspec, repository):
    run_quietly([*GIT, "init", "-q", "--bare", repository], "cannot make a repository for the commit")
    run_quietly([*GIT, "-C", repository, "fetch", "-q", "--no-tags", "--", url, refspec],
                f"cannot fetch {refspec.split(':')[-1]} from the trusted repository {shown(url)}",
                stdin=subprocess.DEVNULL)


def check_tagged(url, version, commit, repository):
    """A release's commit is the one the trusted repository's annotated tag
    v<Version> names; the tag is fetched from there."""
    tag = f"refs/tags/v{version}"
    refs = ask_remote(url, [tag, tag + "^{}"])
    if tag not in refs:
        raise Refused(f"the trusted repository {shown(url)} has no tag v{version}: commit {commit} is no release")
    if tag + "^{}" not in refs:
        raise Refused(f"the trusted repository's tag v{version} is not an annotated tag")
    if refs[tag + "^{}"] != commit:
        raise Refused(f"the trusted repository's tag v{version} names commit {refs[tag + '^{}']}, not {commit}:"
             f" this is not release {version} (to look at the real one: git fetch origin tag v{version})")
    fetch_trusted(url, f"+{tag}:{tag}", repository)
    fetched = run([*GIT, "-C", repository, "rev-parse", "--verify", tag + "^{commit}"], capture_output=True,
                  text=True).stdout.strip()
    if fetched != commit:
        raise Refused(f"the tag v{version} fetched from {shown(url)} names {fetched}, not {commit}")
    ok(f"commit {commit} is the one the trusted repository's tag v{version} names ({shown(url)})")


def check_on_main(url, commit, repository):
    """A snapshot's commit is on the trusted repository's main, fetched from
    there."""
    refs = ask_remote(url, ["refs/heads/main"])
    if "refs/heads/main" not in refs:
        raise Refused(f"the trusted repository {shown(url)} has no main")
    fetch_trusted(url, "+refs/heads/main:refs/heads/main", repository)
    present = subprocess.run([*GIT, "-C", repository, "cat-file", "-e", commit + "^{commit}"], capture_output=True)
    if present.returncode != 0 or subprocess.run(
            [*GIT, "-C", repository, "merge-base", "--is-ancestor", commit, "refs/heads/main"]).returncode != 0:
        raise Refused(f"commit {commit} is not on the trusted repository's main ({shown(url)}): a snapshot is made only"
             " from main (to look: git fetch origin main)")
    ok(f"commit {commit} is on the trusted repository's main ({shown(url)})")


def check_version_file(repository, commit, version, work):
    """The commit's VERSION, read as CMake and make release read it (by the
    verifier's own cmake/read_version.cmake), is Version; its size is
    asked first, and a file larger than a version is not read."""
    size = int(run([*GIT, "-C", repository, "cat-file", "-s", f"{commit}:VERSION"], capture_output=True).stdout)
    if size > MAX_VERSION_BYTES:
        raise Refused(f"commit {commit}'s VERSION is {size} bytes, more than a version's {MAX_VERSION_BYTES}: not read")
    held = run([*GIT, "-C", repository, "show", f"{commit}:VERSION"], capture_output=True).stdout
    path = os.path.join(work, "VERSION")
    with open(path, "wb") as file:
        file.write(held)
    read = subprocess.run(["cmake", "-D", f"VERSION_FILE={path}", "-P", os.path.join(SOURCE, "cmake", "read_version.cmake")],
                          capture_output=True, stdin=subprocess.DEVNULL)
    said = shown(read.stdout.strip())
    if read.returncode != 0:
        raise Refused(f"commit {commit}'s {said}")
    if said != version:
        raise Refused(f"commit {commit}'s VERSION holds {said}, not {version}")
