# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The reconstruction: the commit's own make release in the sandbox, and for
a signed release the commit's own steps signing it again with the published
signatures; read back as the zip's bytes alone (steps 4 and 5 of
docs/releasing.md)."""
import os
import re
import sys

import releasing

from .common import GIT, MAX_RELEASE_BYTES, CannotCheck, Refused, arches, note, run
from .sandbox import KEPT_LINE_BYTES, KEPT_LINES, bounds_met, sandboxed, shown_lines
from .signatures import published_signature
from .zip_reader import check_entry_names, entry_content, zip_entries


def check_build_packages():
    missing = releasing.missing(releasing.packages(["build", "release"]))
    if missing:
        raise CannotCheck(f"the rebuild needs {' '.join(missing)}, which is not installed; as root:"
                          f" {releasing.install_line(missing)}")


# The sandbox's one job: the commit's own make release, unsigned, on the
# sandbox's own checkout of the commit from the fetched repository, so that
# the checkout counts against its bounds; for a signed release, that folder
# with BUILDINFO written for a signed release, the published signatures
# attached and beside it, SHA256SUMS written again and the published
# SHA256SUMS signature and time stamp beside it, zipped, each by the
# commit's own steps. The zip is its only output, on standard output.
REBUILD = r"""set -e
name=$1 version=$2 commit=$3 epoch=$4 arches=$5
git clone -q --no-local --no-checkout /repository /build/source
cd /build/source
git -c core.hooksPath=/dev/null checkout -q --detach "$commit"
make release >&2
[ -d /published ] || exec cat "dist/$name.zip"
steps=/build/source/scripts/release
staging=/build/reconstructed
folder=$staging/$name
mkdir "$staging"
cp -R "dist/$name" "$folder"
stamped=
[ ! -e /published/SHA256SUMS.p7s.tsr ] || stamped=time-stamped
"$steps/write-buildinfo" "$folder" signed tagged "$version" "$commit" "$epoch" ${stamped:+"$stamped"} >&2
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
"$steps/write-checksums" "$folder" >&2
cp /published/SHA256SUMS.p7s "$folder/"
[ ! -e /published/SHA256SUMS.p7s.tsr ] || cp /published/SHA256SUMS.p7s.tsr "$folder/"
"$steps/make-zip" "$staging" "$name" "$epoch" >&2
exec cat "$staging/$name.zip"
"""


def give_published(release, ca, work):
    """Copies of the download's signature parts, written by the check, for
    the sandbox to read: each detached signature also in the form the
    installed osslsigncode attaches; and of CA-FILE's certificates, which
    osslsigncode 2.5 needs to attach at all: never a key the file holds."""
    published = os.path.join(work, "published")
    for arch in arches():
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
            out.write(certificates_alone(source.read(), ca))
    return published


# A PEM block: its label and the whole block.
PEM_BLOCK = re.compile(rb"-----BEGIN ([A-Z0-9 ]+)-----\r?\n.*?-----END \1-----\r?\n?", re.S)
CERTIFICATE_LABELS = (b"CERTIFICATE", b"TRUSTED CERTIFICATE", b"X509 CERTIFICATE")


def certificates_alone(pem, ca):
    """The certificate blocks of PEM, the CA file at CA; saying so when it
    also holds a key, which is left out."""
    blocks = [(match[1], match[0]) for match in PEM_BLOCK.finditer(pem)]
    if any(b"PRIVATE KEY" in label for label, _ in blocks):
        note(f"{ca} holds a private key too: only its certificates go into the sandbox (keep the CA's key out of"
             " the file that checks are given)")
    return b"".join(block for label, block in blocks if label in CERTIFICATE_LABELS)


def rebuild(repository, buildinfo, top, signed, release, ca, work, seconds):
    """The reconstruction's zip, as the sandbox gives it: its bytes, and its
    files by name within the top folder; the sandbox ended after SECONDS."""
    commit = buildinfo["Git-Commit"]
    epoch = run([*GIT, "-C", repository, "log", "-1", "--format=%ct", commit], capture_output=True,
                text=True).stdout.strip()
    given = [(repository, "/repository")]
    if signed:
        given.append((give_published(release, ca, work), "/published"))
    then = ", then signed with the published signatures" if signed else ""
    print(f"rebuilding commit {commit} with its own make release, unsigned{then}, in a sandbox", flush=True)
    arguments = [top, buildinfo["Version"], commit, epoch, " ".join(arches())]
    status, made, said = sandboxed(["/bin/sh", "-c", REBUILD, "sh", *arguments], given, MAX_RELEASE_BYTES, seconds)
    if status is None:
        raise Refused(f"commit {commit}'s own make release was ended in the sandbox: {made}")
    if status != 0:
        print(shown_lines(said), file=sys.stderr)
        raise Refused(f"commit {commit}'s own make release failed in the sandbox (its last words above, escaped: the"
                      f" last {KEPT_LINES} lines of its standard error, each cut at {KEPT_LINE_BYTES} bytes)"
                      f"{''.join(', ' + bound for bound in bounds_met(said))}")
    return made, rebuilt_files(made, top, commit)


def rebuilt_files(data, top, commit):
    """{name within TOP: bytes} of the sandbox's zip, which the commit's code
    wrote: read in memory by the download's own reader, each entry inflated
    within its recorded size and all within a release's size, files alone."""
    try:
        entries = zip_entries(data)
        if check_entry_names(entries) != top:
            raise Refused(f"its top folder is not {top}")
        return {entry["name"][len(top) + 1:]: entry_content(data, entry) for entry in entries
                if not entry["name"].endswith("/")}
    except Refused as refusal:
        raise Refused(f"commit {commit}'s make release gave the sandbox's output a zip that is not one release folder:"
                      f" {refusal.lines[0]}")
