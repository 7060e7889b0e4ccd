# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The release check's readers alone (scripts/release/verifier/): its zip
reader, its BUILDINFO parser and its reader of the signatures' forms, each
against a table of inputs, every one refused with its own FAIL line and
never a traceback, and the genuine forms accepted. One row a claim.

Usage: /usr/bin/python3 verifier_test.py SOURCE_DIR WORK
"""
import io
import os
import shutil
import struct
import subprocess
import sys
import zipfile
import zlib

# No __pycache__ written into the checkout, whatever the environment says.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(sys.argv[1], "scripts", "release"))
import releasing  # noqa: E402
from asn1crypto import cms, core, pem, tsp, x509  # noqa: E402
from verifier.buildinfo import read_buildinfo  # noqa: E402
from verifier.common import CannotCheck, Refused, arches, git_said  # noqa: E402
from verifier.signatures import check_signature_forms  # noqa: E402
from verifier.zip_reader import check_entry_names, unpack_zip, zip_entries  # noqa: E402

work = sys.argv[2]
shutil.rmtree(work, ignore_errors=True)
os.makedirs(work)

failures = 0
TOP = "logonsid-1.0.0.1"


def outcome(call):
    """("ok", value) or ("FAIL", its first FAIL line), whatever the call
    raises else being a fault of the reader."""
    try:
        return "ok", call()
    except Refused as refusal:
        return "FAIL", f"FAIL: {refusal.lines[0]}"


def row(what, call, expected):
    """EXPECTED: None for accepted, or the start of the FAIL line."""
    global failures
    try:
        kind, got = outcome(call)
    except Exception as error:  # noqa: BLE001 - a traceback is the fault looked for
        kind, got = "traceback", repr(error)
    if (expected is None and kind == "ok") or (expected is not None and kind == "FAIL"
                                                and got.startswith("FAIL: " + expected)):
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}: {kind}: {got}")


def zip_of(*entries, **options):
    """A zip as make-zip writes one: ENTRIES (name, bytes), deflated, no
    extra field."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, content in entries:
            info = zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0))
            info.create_system = 3
            info.external_attr = (0o100644 if not name.endswith("/") else 0o40755) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, content)
    return out.getvalue()


def read_zip(data):
    entries = zip_entries(data)
    return check_entry_names(entries)


genuine = zip_of((f"{TOP}/README.md", b"read me"), (f"{TOP}/x86/logonsid.exe", b"MZ"))
encrypted = bytearray(genuine)
encrypted[6] |= 1
encrypted[genuine.index(b"PK\x01\x02") + 8] |= 1
for what, data, expected in [
    ("a genuine zip gives its top folder", genuine, None),
    ("data after the end record", genuine + b"x", "the zip does not end with its end record"),
    ("data before the first entry", b"x" + genuine, "the zip's end record does not close its central directory"),
    ("nothing but an end record", b"PK\x05\x06" + bytes(18), "the zip holds 0 top folders"),
    ("a truncated zip", genuine[:40], "the zip does not end with its end record"),
    ("an empty file", b"", "the zip does not end with its end record"),
    ("a local header that is not the central directory's", genuine[:8] + b"\0" + genuine[9:],
     f"the zip's local entry for {TOP}/README.md is not its central directory's"),
    ("an encrypted entry", bytes(encrypted), f"the zip's entry {TOP}/README.md is encrypted"),
    ("two top folders", zip_of((f"{TOP}/a", b""), ("other/a", b"")), "the zip holds 2 top folders"),
    ("a file beside the top folder", zip_of((f"{TOP}/a", b""), ("a", b"")), "the zip holds a beside its top folder"),
    ("a name of 300 characters", zip_of((f"{TOP}/{'a' * 300}", b"")), "the zip holds a name longer than"),
    ("a file that is also a folder", zip_of((f"{TOP}/a", b""), (f"{TOP}/a/b", b"")),
     f"the zip holds {TOP}/a both as a file and as a folder"),
    ("a file entry then a folder entry of its name", zip_of((f"{TOP}/a", b""), (f"{TOP}/a/", b"")),
     f"the zip holds {TOP}/a and {TOP}/a/, one name after normalising"),
    ("a path through '..'", zip_of((f"{TOP}/../a", b"")), "the zip holds a path with '..'"),
    ("an escape code in a name, printed escaped", zip_of((f"{TOP}/a", b""), ("\x1b[2J", b"")),
     "the zip holds \\x1b[2J beside its top folder"),
]:
    row(what, lambda data=data: read_zip(data), expected)
# The CRC a local header and the central directory agree on, but the data
# does not: refused when unpacked, before anything is written.
crc = zlib.crc32(b"read me")
bad_crc = genuine.replace(struct.pack("<I", crc), struct.pack("<I", crc ^ 1))
with open(os.path.join(work, "bad-crc.zip"), "wb") as out:
    out.write(bad_crc)
# Bytes after an entry's deflate stream, counted in its compressed size in
# both headers: the stream inflates to its size and CRC, and the bytes hide
# after it.
one = zip_of((f"{TOP}/README.md", b"read me"))
central = one.index(b"PK\x01\x02")
compressed = int.from_bytes(one[18:22], "little")
hidden = bytearray(one[:central] + b"hidden" + one[central:])
hidden[18:22] = (compressed + 6).to_bytes(4, "little")
hidden[central + 6 + 20:central + 6 + 24] = (compressed + 6).to_bytes(4, "little")
hidden[-6:-2] = (central + 6).to_bytes(4, "little")
with open(os.path.join(work, "hidden.zip"), "wb") as out:
    out.write(hidden)
row("bytes after a deflate stream", lambda: unpack_zip(os.path.join(work, "hidden.zip"), os.path.join(work, "hidden")),
    f"the zip's entry {TOP}/README.md has data after its deflate stream")
row("data that is not its CRC's", lambda: unpack_zip(os.path.join(work, "bad-crc.zip"), os.path.join(work, "bad-crc")),
    f"the zip's entry {TOP}/README.md does not unpack to its recorded size and CRC")

BUILDINFO = """Format: 1.0
Source: logonsid
Version: 1.0.0.1
Release-Type: tagged
Git-Commit: {commit}
Installed-Build-Depends:
 zip (= 3.0-13)
"""
commit = "0123456789abcdef0123456789abcdef01234567"


def buildinfo(text):
    folder = os.path.join(work, "buildinfo")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "BUILDINFO"), "wb") as out:
        out.write(text if isinstance(text, bytes) else text.encode())
    return read_buildinfo(folder)


genuine_buildinfo = BUILDINFO.format(commit=commit)
for what, text, expected in [
    ("a genuine BUILDINFO", genuine_buildinfo, None),
    ("a field twice", genuine_buildinfo + "Version: 9.9.9.9\n", "BUILDINFO holds the field Version more than once"),
    ("a second paragraph", genuine_buildinfo + "\nSource: logonsid\n", "BUILDINFO holds more than one paragraph"),
    ("another Source", genuine_buildinfo.replace("Source: logonsid", "Source: other"),
     "BUILDINFO's Source is other, not logonsid"),
    ("a Version that leads out of the folder", genuine_buildinfo.replace("1.0.0.1", "1.0.0.1/../../x"),
     "BUILDINFO's Version is 1.0.0.1/../../x, not four numbers"),
    ("no Git-Commit", genuine_buildinfo.replace(f"Git-Commit: {commit}\n", ""), "BUILDINFO has no Git-Commit"),
    ("escape codes in Git-Commit, printed escaped", genuine_buildinfo.replace(commit, "\x1b]0;x\x07"),
     "BUILDINFO's Git-Commit is \\x1b]0;x\\x07, not a commit"),
    ("not UTF-8", genuine_buildinfo.encode() + b"\xff\n", "BUILDINFO is not UTF-8 text"),
    ("a line that is not a field", genuine_buildinfo + "no colon here\n", "BUILDINFO holds"),
]:
    row(what, lambda text=text: buildinfo(text), expected)
row("no BUILDINFO at all", lambda: read_buildinfo(os.path.join(work, "nowhere")),
    "the release has no BUILDINFO")
# The signatures' forms: SHA256SUMS.p7s as sign-release's openssl cms makes
# it, by a throwaway signer under a throwaway root, then each thing that
# nothing signs added or changed; and SHA256SUMS.p7s.tsr as sign-release
# keeps a reply, and as authorities send them. Each refused with its own
# FAIL line, never a traceback.
pki = os.path.join(work, "pki")
os.makedirs(pki)


def openssl(*arguments):
    subprocess.run(["openssl", *arguments], check=True, capture_output=True, cwd=pki)


openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
        "-subj", "/CN=Root", "-addext", "basicConstraints=critical,CA:TRUE")
for leaf in ("signer", "second"):
    openssl("req", "-newkey", "rsa:2048", "-nodes", "-keyout", f"{leaf}.key", "-out", f"{leaf}.csr", "-subj",
            f"/CN={leaf}")
    openssl("x509", "-req", "-in", f"{leaf}.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-set_serial",
            str(len(leaf)), "-out", f"{leaf}.pem", "-days", "1")
with open(os.path.join(pki, "SHA256SUMS"), "w") as out:
    out.write(f"{'0' * 64}  README.md\n")
openssl("cms", "-sign", "-binary", "-md", "sha256", "-in", "SHA256SUMS", "-signer", "signer.pem", "-inkey", "signer.key",
        "-certfile", "ca.pem", "-outform", "DER", "-out", "genuine.p7s")
openssl("cms", "-resign", "-binary", "-md", "sha256", "-inform", "DER", "-in", "genuine.p7s", "-signer", "second.pem",
        "-inkey", "second.key", "-outform", "DER", "-out", "two.p7s")
openssl("cms", "-sign", "-binary", "-nodetach", "-md", "sha256", "-in", "SHA256SUMS", "-signer", "signer.pem",
        "-inkey", "signer.key", "-outform", "DER", "-out", "attached.p7s")
openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "stranger.key", "-out", "stranger.pem", "-days", "2",
        "-subj", "/CN=Stranger")


def read(name):
    with open(os.path.join(pki, name), "rb") as source:
        return source.read()


def changed(data, change):
    """DATA, a DER signature, with CHANGE made to its SignedData."""
    content_info = cms.ContentInfo.load(data)
    change(content_info["content"])
    return content_info.dump(force=True)


def unsigned_attribute(signed_data):
    signed_data["signer_infos"][0]["unsigned_attrs"] = [
        {"type": "1.3.6.1.4.1.55555.1", "values": [core.OctetString(b"someone else's bytes " * 50000)]}]


def extra_certificate(signed_data):
    _, _, der = pem.unarmor(read("stranger.pem"))
    signed_data["certificates"] = [*signed_data["certificates"], x509.Certificate.load(der)]


def extra_digest(signed_data):
    signed_data["digest_algorithms"] = [*signed_data["digest_algorithms"], {"algorithm": "sha1"}]


def signed_release(p7s, tsr=None):
    """check_signature_forms on a folder holding P7S (and TSR)."""
    folder = os.path.join(work, "signed")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for name, data in (("SHA256SUMS.p7s", p7s), ("SHA256SUMS.p7s.tsr", tsr)):
        if data is not None:
            with open(os.path.join(folder, name), "wb") as out:
                out.write(data)
    return check_signature_forms(folder)


genuine_p7s = read("genuine.p7s")
# A reply as an authority sends it: granted, with a statusString, the token
# a signature that holds its content (as a token holds its TSTInfo).
token = cms.ContentInfo.load(read("attached.p7s"))
sent = tsp.TimeStampResp({"status": {"status": "granted", "status_string": ["Operation Okay"]},
                          "time_stamp_token": token}).dump()
kept = releasing.time_stamp_reply(sent)
token_with_attribute = cms.ContentInfo.load(changed(read("attached.p7s"), unsigned_attribute))
for what, p7s, tsr, expected in [
    ("SHA256SUMS.p7s as sign-release makes it", genuine_p7s, None, None),
    ("SHA256SUMS.p7s with a byte after its DER", genuine_p7s + b"\0", None, "SHA256SUMS.p7s is not a DER CMS signature"),
    ("SHA256SUMS.p7s that is no signature", b"not DER", None, "SHA256SUMS.p7s is not a DER CMS signature"),
    ("SHA256SUMS.p7s in BER, a length in more bytes than it needs", b"\x30\x83\x00" + genuine_p7s[2:], None,
     "SHA256SUMS.p7s is not a DER CMS signature"),
    ("SHA256SUMS.p7s with a second signer of the same CA", read("two.p7s"), None, "SHA256SUMS.p7s has 2 signers, not one"),
    ("SHA256SUMS.p7s with 1 MB as an unsigned attribute", changed(genuine_p7s, unsigned_attribute), None,
     "SHA256SUMS.p7s carries unsigned attributes"),
    ("SHA256SUMS.p7s with a certificate beyond its signer's chain", changed(genuine_p7s, extra_certificate), None,
     "SHA256SUMS.p7s carries a certificate beyond its signer's chain: Common Name: Stranger"),
    ("SHA256SUMS.p7s naming a digest algorithm its signer does not use", changed(genuine_p7s, extra_digest), None,
     "SHA256SUMS.p7s names digest algorithms beyond its signer's"),
    ("SHA256SUMS.p7s holding its content", read("attached.p7s"), None, "SHA256SUMS.p7s holds its content"),
    ("SHA256SUMS.p7s that is not DER beside a time stamp", b"not DER", kept, "SHA256SUMS.p7s is not a DER CMS signature"),
    ("SHA256SUMS.p7s with two signers beside a time stamp", read("two.p7s"), kept, "SHA256SUMS.p7s has 2 signers"),
    ("a time stamp as sign-release keeps it", genuine_p7s, kept, None),
    ("a time stamp as the authority sent it, with its statusString", genuine_p7s, sent,
     "SHA256SUMS.p7s.tsr is not a granted RFC 3161 time stamp in the form sign-release keeps"),
    ("a time stamp that is no reply", genuine_p7s, b"\x30\x00", "SHA256SUMS.p7s.tsr is not a granted RFC 3161"),
    ("a time stamp whose token carries an unsigned attribute", genuine_p7s,
     tsp.TimeStampResp({"status": {"status": "granted"}, "time_stamp_token": token_with_attribute}).dump(),
     "SHA256SUMS.p7s.tsr carries unsigned attributes"),
]:
    row(what, lambda p7s=p7s, tsr=tsr: signed_release(p7s, tsr), expected)
# A malformed list of targets in the verifier's checkout: --help still
# works, and the check says so in a FAIL line where it needs the list, its
# own kind of cause, never a traceback at import.
scripts = os.path.join(work, "scripts")
shutil.copytree(os.path.join(sys.argv[1], "scripts", "release"), os.path.join(scripts, "release"),
                ignore=shutil.ignore_patterns("__pycache__"))
shutil.copy(os.path.join(sys.argv[1], "scripts", "build-packages.txt"), scripts)
with open(os.path.join(scripts, "targets.txt"), "w") as out:
    out.write("x86 i686\n")
helped = subprocess.run(["/usr/bin/python3", os.path.join(scripts, "release", "verify-release"), "--help"],
                        capture_output=True, text=True, env={**os.environ, "PYTHONDONTWRITEBYTECODE": "1"})
if helped.returncode == 0 and not helped.stderr:
    print("ok: --help with a malformed list of targets")
else:
    failures += 1
    print(f"FAIL: --help with a malformed list of targets: status {helped.returncode}: {helped.stderr}")
read_targets = releasing.read_targets
releasing.read_targets = lambda: read_targets(os.path.join(scripts, "targets.txt"))
arches.cache_clear()
row("a malformed list of targets, where the check needs it: a FAIL line",
    arches,
    f"the verifier's own list of targets cannot be read: {os.path.join(scripts, 'targets.txt')}:1: not")
try:
    arches()
except CannotCheck:
    print("ok: a malformed list of targets is what cannot be checked here")
else:
    failures += 1
    print("FAIL: a malformed list of targets is read")
releasing.read_targets = read_targets
arches.cache_clear()
# What a FAIL line quotes of git: its first fatal: or error: line, else its
# last line that is not a hint; never its stock advice.
for what, said, expected in [
    ("git's cause, not its stock hint", b"fatal: 'gone.git' does not appear to be a git repository\nfatal: Could not read"
     b" from remote repository.\n\nPlease make sure you have the correct access rights\nand the repository exists.\n",
     "fatal: 'gone.git' does not appear to be a git repository"),
    ("an error: line before a fatal: one", b"error: cannot lock ref\nfatal: the remote end hung up\n", "error: cannot lock ref"),
    ("no fatal: line: the last line that is not a hint", b"warning: x\nhint: try this\n", "warning: x"),
    ("a repository of another user's, with the remedy", b"fatal: detected dubious ownership in repository at '/r'\n"
     b"To add an exception for this directory, call:\n", "fatal: detected dubious ownership in repository at '/r': git"
     " reads no repository that another user owns; run the check as its owner"),
]:
    if git_said(said).startswith(expected):
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}: {git_said(said)}")
shutil.rmtree(work, ignore_errors=True)
sys.exit(1 if failures else 0)
