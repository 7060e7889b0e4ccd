# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The trusted history: the trusted repository, asked live, vouches for the
commit, which is then fetched from it, and the commit's VERSION is the
release's (step 3 of docs/releasing.md)."""
import os
import re
import subprocess

from .common import GIT, SOURCE, CannotCheck, Refused, git_said, ok, run, run_git, shown

# What git may reach the trusted repository by: its own, ssh and https,
# which authenticate the other end; git:// and http://, which nothing
# authenticates, only when the caller asks for them.
AUTHENTICATED = ("file", "ssh", "https")
UNAUTHENTICATED = ("git", "http")

# VERSION's most bytes: four numbers and a newline, with room to spare.
MAX_VERSION_BYTES = 64


def transport(url):
    """How git reaches URL, as git tells: a scheme before ://, ssh for
    host:path (no slash before the colon), else a path of this machine."""
    scheme = re.match(r"([A-Za-z][A-Za-z0-9+.-]*)://", url)
    if scheme:
        return scheme[1].lower()
    return "ssh" if re.match(r"[^/]*:", url) else "file"


def remote_url(remote, unauthenticated):
    """The trusted repository, a remote of this checkout, or a URL or path,
    once and for every git call: a relative path made absolute as git
    resolves it (a remote's against this checkout's top, a path given
    against the caller's folder); refused over a transport nothing
    authenticates unless UNAUTHENTICATED."""
    named = subprocess.run([*GIT, "-C", SOURCE, "remote", "get-url", "--", remote], capture_output=True,
                           stdin=subprocess.DEVNULL)
    if named.returncode == 0:
        url, base = named.stdout.decode("utf-8", "surrogateescape").strip(), SOURCE
    elif b"No such remote" not in named.stderr:
        raise CannotCheck(f"cannot read the remotes of this checkout ({SOURCE}): {git_said(named.stderr)}")
    elif remote == "origin":
        raise CannotCheck(f"this checkout ({SOURCE}) has no remote origin: name the trusted repository with --remote")
    else:
        url, base = remote, os.getcwd()
    how = transport(url)
    if how == "file" and not url.startswith("file:"):
        url = os.path.normpath(os.path.join(base, url))
    if how in UNAUTHENTICATED and not unauthenticated:
        raise CannotCheck(f"the trusted repository {shown(url)} is reached over {how}://, which authenticates nothing:"
                          " anyone on the way can answer for it; name it by an https:// or ssh URL, or accept that"
                          " with --allow-unauthenticated-remote")
    if how not in AUTHENTICATED + UNAUTHENTICATED:
        raise CannotCheck(f"the trusted repository {shown(url)} is not reached over git's own, ssh or https transport")
    return url


def transports(unauthenticated):
    """GIT_ALLOW_PROTOCOL's value: the transports git may use, and no other."""
    return ":".join(AUTHENTICATED + (UNAUTHENTICATED if unauthenticated else ()))


def ask_remote(url, refs, here):
    """{ref: object} for REFS, asked of the trusted repository now, git run
    in the empty folder HERE."""
    listed = subprocess.run([*GIT, "-C", here, "ls-remote", "--", url, *refs], capture_output=True,
                            stdin=subprocess.DEVNULL)
    if listed.returncode != 0:
        said = git_said(listed.stderr) or f"exit status {listed.returncode}"
        raise CannotCheck(f"cannot reach the trusted repository {shown(url)} ({said}): checking a release asks it"
                          " which commit is which, over the network")
    return {ref: object_id for object_id, ref in
            (line.split("\t", 1) for line in listed.stdout.decode("utf-8", "replace").splitlines())}


def fetch_trusted(url, refspec, repository, here):
    run_git(["-C", here, "init", "-q", "--bare", repository], "cannot make a repository for the commit")
    run_git(["-C", repository, "fetch", "-q", "--no-tags", "--", url, refspec],
            f"cannot fetch {refspec.split(':')[-1]} from the trusted repository {shown(url)}", stdin=subprocess.DEVNULL)


def check_tagged(url, version, commit, repository, here):
    """A release's commit is the one the trusted repository's annotated tag
    v<Version> names; the tag is fetched from there."""
    tag = f"refs/tags/v{version}"
    refs = ask_remote(url, [tag, tag + "^{}"], here)
    if tag not in refs:
        raise Refused(f"the trusted repository {shown(url)} has no tag v{version}: commit {commit} is no release")
    if tag + "^{}" not in refs:
        raise Refused(f"the trusted repository's tag v{version} is not an annotated tag")
    if refs[tag + "^{}"] != commit:
        raise Refused(f"the trusted repository's tag v{version} names commit {refs[tag + '^{}']}, not {commit}:"
             f" this is not release {version} (to look at the real one: git fetch origin tag v{version})")
    fetch_trusted(url, f"+{tag}:{tag}", repository, here)
    fetched = run_git(["-C", repository, "rev-parse", "--verify", tag + "^{commit}"],
                      f"the tag v{version} fetched from {shown(url)} names no commit", text=True).stdout.strip()
    if fetched != commit:
        raise Refused(f"the tag v{version} fetched from {shown(url)} names {fetched}, not {commit}")
    ok(f"commit {commit} is the one the trusted repository's tag v{version} names ({shown(url)})")


def check_on_main(url, commit, repository, here):
    """A snapshot's commit is on the trusted repository's main, fetched from
    there."""
    refs = ask_remote(url, ["refs/heads/main"], here)
    if "refs/heads/main" not in refs:
        raise Refused(f"the trusted repository {shown(url)} has no main")
    fetch_trusted(url, "+refs/heads/main:refs/heads/main", repository, here)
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
