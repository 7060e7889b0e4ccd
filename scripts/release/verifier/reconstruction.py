# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The reconstruction: the commit's own make release in the sandbox, and for
a signed release the commit's own steps signing it again with the published
signatures; read back as the zip's bytes alone (steps 4 and 5 of
docs/releasing.md)."""
import os
import sys
import zlib

import releasing

from .common import ARCHES, GIT, MAX_RELEASE_BYTES, Refused, read_written, run, run_quietly
from .sandbox import SANDBOX_BYTES, last_lines, sandboxed
from .signatures import published_signature


def check_build_packages():
    missing = releasing.missing(releasing.packages(["build", "release"]))
    if missing:
        raise Refused(f"the rebuild needs {' '.join(missing)}, which is not installed; as root:"
                      f" {releasing.install_line(missing)}")


# The sandbox's one job: the commit's own make release, unsigned, on a copy
# of the commit; for a signed release, that folder with BUILDINFO written for
# a signed release, the published signatures attached and beside it, the
# bill of materials given their digests, SHA256SUMS written again and the published SHA256SUMS signature and time
# stamp beside it, zipped, each by the commit's own steps. The zip is its
# only output, on standard output.
REBUILD = r"""set -e
name=$1 version=$2 commit=$3 epoch=$4 arches=$5
cp -a /commit/. /build/source
cd /build/source
make release >&2
[ -d /published ] || exec cat "dist/$name.zip"
steps=/build/source/scripts/release
staging=/build/reconstructed
folder=$staging/$name
mkdir "$staging"
cp -R "dist/$name" "$folder"
"$steps/write-buildinfo" "$folder" signed tagged "$version" "$commit" "$epoch" >&2
# osslsigncode 2.5 attaches only what it can verify; 2.9 writes the file even
# when it reports failure. The verdict is the verifier's own check.
set --
[ ! -e /published/ca.pem ] || set -- -CAfile /published/ca.pem -TSA-CAfile /published/ca.pem
for arch in $arches; do
  osslsigncode attach-signature "$@" -sigin "/published/$arch.sig" -in "$folder/$arch/logonsid.exe" \
    -out "/build/$arch.exe" >&2 || [ -s "/build/$arch.exe" ]
  mv "/build/$arch.exe" "$folder/$arch/logonsid.exe"
  mkdir -p "$folder/signatures/$arch"
  cp "/published/signatures/$arch/logonsid.exe.p7s" "$folder/signatures/$arch/"
done
"$steps/write-sbom" --signed "$folder" >&2
"$steps/write-checksums" "$folder" >&2
cp /published/SHA256SUMS.p7s "$folder/"
[ ! -e /published/SHA256SUMS.p7s.tsr ] || cp /published/SHA256SUMS.p7s.tsr "$folder/"
"$steps/make-zip" "$staging" "$name" "$epoch" >&2
exec cat "$staging/$name.zip"
"""


def give_published(release, ca, work):
    """Copies of the download's signature parts, written by the check, for
    the sandbox to read: each detached signature also in the form the
    installed osslsigncode attaches; and of CA-FILE, which osslsigncode 2.5
    needs to attach at all."""
    published = os.path.join(work, "published")
    for arch in ARCHES:
        signature = published_signature(release, arch)
        os.makedirs(os.path.join(published, "signatures", arch))
        with open(os.path.join(published, "signatures", arch, "logonsid.exe.p7s"), "xb") as out:
            out.write(signature)
        with open(os.path.join(published, f"{arch}.sig"), "xb") as out:
            out.write(releasing.attachable_signature(signature))
    for part in ("SHA256SUMS.p7s", "SHA256SUMS.p7s.tsr"):
        if os.path.isfile(os.path.join(release, part)):
            with open(os.path.join(release, part), "rb") as source, open(os.path.join(published, part), "xb") as out:
                out.write(source.read())
    if ca:
        with open(ca, "rb") as source, open(os.path.join(published, "ca.pem"), "xb") as out:
            out.write(source.read())
    return published


def rebuild(repository, buildinfo, top, signed, release, ca, work, seconds):
    """The reconstruction's zip, as the sandbox gives it: its bytes, and its
    files by name within the top folder; the sandbox ended after SECONDS."""
    commit = buildinfo["Git-Commit"]
    tree = os.path.join(work, "commit")
    # A copy of the objects, no hard link to the fetched ones.
    run_quietly([*GIT, "clone", "-q", "--no-local", "--no-checkout", "--", repository, tree], "cannot clone the commit")
    run_quietly([*GIT, "-C", tree, "-c", f"core.hooksPath={os.devnull}", "checkout", "-q", "--detach", commit],
                "cannot check out the commit")
    epoch = run([*GIT, "-C", repository, "log", "-1", "--format=%ct", commit], capture_output=True,
                text=True).stdout.strip()
    given = [(tree, "/commit")]
    if signed:
        given.append((give_published(release, ca, work), "/published"))
    then = ", then signed with the published signatures" if signed else ""
    print(f"rebuilding commit {commit} with its own make release, unsigned{then}, in a sandbox", flush=True)
    log = os.path.join(work, "rebuild.log")
    arguments = [top, buildinfo["Version"], commit, epoch, " ".join(ARCHES)]
    status, made = sandboxed(["/bin/sh", "-c", REBUILD, "sh", *arguments], log, given, MAX_RELEASE_BYTES, seconds)
    if status is None:
        raise Refused(f"commit {commit}'s own make release was ended in the sandbox: {made}")
    if status != 0:
        print(last_lines(log), file=sys.stderr)
        full = b"No space left on device" in read_written(log)
        raise Refused(f"commit {commit}'s own make release failed in the sandbox (its last words above, escaped)"
             f"{f', having filled its {SANDBOX_BYTES >> 20} MiB' if full else ''}")
    return made, rebuilt_files(made, top, commit)


def rebuilt_files(data, top, commit):
    """{name within TOP: bytes} of the sandbox's zip, which the commit's code
    wrote: read in memory, within a release's size, files alone."""
    import io
    import zipfile
    try:
        with zipfile.ZipFile(io.BytesIO(data)) as archive:
            entries = [entry for entry in archive.infolist() if not entry.is_dir()]
            if sum(entry.file_size for entry in entries) > MAX_RELEASE_BYTES:
                raise ValueError("too large")
            files = {}
            for entry in entries:
                if not entry.filename.startswith(top + "/") or entry.filename in files:
                    raise ValueError(entry.filename)
                files[entry.filename[len(top) + 1:]] = archive.read(entry)
    except (zipfile.BadZipFile, ValueError, OSError, EOFError, NotImplementedError, RuntimeError, zlib.error):
        raise Refused(f"commit {commit}'s make release gave the sandbox's output a zip that is not one release folder")
    return files
