# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""What making and checking a release share, written once: the package list,
the list of the targets, the dpkg look-up, the code-signing usage, and the forms of a detached
Authenticode signature. Import it (run under /usr/bin/python3, which sees
Debian's python3-asn1crypto) or run it from the shell:

  releasing.py packages USE...        the list's packages for these uses
  releasing.py missing PACKAGE...     those not installed, one a line
  releasing.py install-line PACKAGE...  the apt-get line that installs them
  releasing.py buildinfo-depends unsigned|signed
                                      "PACKAGE (= VERSION)" for each package
                                      a release records, sorted; fails naming
                                      one that is not installed
  releasing.py code-signing CERT.pem  exit 0 when it has the code-signing
                                      extended key usage, 1 when not
  releasing.py der-signature IN OUT   a detached signature as published: DER
  releasing.py attachable-signature IN OUT
                                      one in the form the installed
                                      osslsigncode's attach-signature takes
  releasing.py signature-value P7S OUT
                                      the signature octets of a CMS signature,
                                      which its time stamp covers
  releasing.py time-stamp-reply IN OUT
                                      an RFC 3161 reply as a release keeps it:
                                      its status alone and its token

The functions of the same names take and give names, bytes and bools.
"""
import collections
import os
import re
import subprocess
import sys

PACKAGE_LIST = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build-packages.txt"))
USES = ("build", "test", "release", "signing")
TARGET_LIST = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "targets.txt"))
Target = collections.namedtuple("Target", "folder target triple manifest machine package")
# Debian's package names, with an optional architecture; nothing else is
# ever put into a command line.
PACKAGE_NAME = re.compile(r"[a-z0-9][a-z0-9+.-]+(:[a-z0-9]+)?")
# osslsigncode 2.5 writes the WIN_CERTIFICATE as the file holds it: its
# length (4 bytes, little-endian, 8-byte aligned), revision 2.0 and type
# PKCS#7, then the DER and padding to the length.
WIN_CERTIFICATE_TAIL = bytes.fromhex("00020200")


def read_package_list(path=PACKAGE_LIST):
    """[(name, uses, recorded)] in the list's order; refuses a malformed line."""
    entries = []
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            line = line.split("#", 1)[0].split()
            if not line:
                continue
            uses = frozenset(line[1].split(",")) if len(line) > 1 else frozenset()
            if (len(line) not in (2, 3) or not PACKAGE_NAME.fullmatch(line[0]) or not uses <= set(USES)
                    or (len(line) == 3 and line[2] != "recorded")):
                raise ValueError(f"{path}:{number}: not 'PACKAGE USE[,USE...] [recorded]'")
            entries.append((line[0], uses, len(line) == 3))
    return entries


def read_targets(path=TARGET_LIST):
    """[Target] in the list's order, the one to ship first; refuses a
    malformed line. Every field is the list's word, the machine's too."""
    targets = []
    with open(path, encoding="utf-8") as listing:
        for number, line in enumerate(listing, 1):
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            if len(fields) != len(Target._fields) or not re.fullmatch(r"0x[0-9a-f]{1,4}", fields[4]):
                raise ValueError(f"{path}:{number}: not '{' '.join(f.upper() for f in Target._fields)}'")
            targets.append(Target(*fields))
    return targets


def packages(uses):
    """The list's packages with any of these uses."""
    return [name for name, its_uses, _ in read_package_list() if its_uses & set(uses)]


def recorded_packages(signed):
    """The packages BUILDINFO records: the build's, and for a signed release
    the signing ones too."""
    return [name for name, uses, recorded in read_package_list()
            if recorded and ("build" in uses or (signed and "signing" in uses))]


def installed_version(package):
    """The installed version of PACKAGE (for this machine's architecture or
    all, or the one it names), or None."""
    name, _, architecture = package.partition(":")
    if not architecture:
        architecture = subprocess.run(["dpkg", "--print-architecture"], check=True, capture_output=True,
                                      text=True).stdout.strip()
    found = subprocess.run(["dpkg-query", "-W", "-f", "${Package}\t${Architecture}\t${Version}\t${db:Status-Status}\n",
                            name], capture_output=True, text=True)
    for line in found.stdout.splitlines():
        fields = line.split("\t")
        if len(fields) == 4 and fields[0] == name and fields[1] in (architecture, "all") and fields[3] == "installed":
            return fields[2]
    return None


def missing(names):
    return [name for name in names if installed_version(name) is None]


def install_line(names):
    """The command that installs NAMES, which must all be Debian package names."""
    for name in names:
        if not PACKAGE_NAME.fullmatch(name):
            raise ValueError(f"not a package name: {name!r}")
    foreign = sorted({name.partition(":")[2] for name in names} - {""})
    prefix = "".join(f"dpkg --add-architecture {architecture} && " for architecture in foreign)
    return f"{prefix}apt-get update && apt-get install -y --no-install-recommends {' '.join(names)}"


def buildinfo_depends(signed):
    lines = []
    for name in recorded_packages(signed):
        version = installed_version(name)
        if version is None:
            raise LookupError(f"the package {name}, which the release is built with, is not installed")
        lines.append(f"{name} (= {version})")
    return sorted(lines)


def has_code_signing_usage(certificate_pem):
    """Whether the PEM certificate's extended key usage allows code signing."""
    from asn1crypto import pem, x509
    _, _, der = pem.unarmor(certificate_pem)
    usage = x509.Certificate.load(der).extended_key_usage_value
    return usage is not None and "code_signing" in usage.native


def der_signature(detached):
    """A detached Authenticode signature as DER, whichever osslsigncode
    version extracted it; refuses anything else."""
    from asn1crypto import cms
    if detached[4:8] == WIN_CERTIFICATE_TAIL and int.from_bytes(detached[:4], "little") == len(detached):
        body = detached[8:]
        der = cms.ContentInfo.load(body).dump()
        if len(body) - len(der) > 7 or body[len(der):].strip(b"\0"):
            raise ValueError("a WIN_CERTIFICATE with more than padding after its signature")
        return der
    return cms.ContentInfo.load(detached, strict=True).dump()


def osslsigncode_version():
    first = subprocess.run(["osslsigncode", "--version"], capture_output=True, text=True).stdout.splitlines()
    found = re.match(r"osslsigncode (\d+)\.(\d+)", first[0] if first else "")
    if not found:
        raise RuntimeError("cannot tell which osslsigncode is installed")
    return int(found[1]), int(found[2])


def attachable_signature(der, version=None):
    """DER in the form VERSION's (the installed osslsigncode's)
    attach-signature takes: 2.5 takes the WIN_CERTIFICATE, later ones DER."""
    if (version or osslsigncode_version()) >= (2, 6):
        return der
    length = (8 + len(der) + 7) // 8 * 8
    return length.to_bytes(4, "little") + WIN_CERTIFICATE_TAIL + der + b"\0" * (length - 8 - len(der))


def signature_value(p7s):
    """The signature octets of the only signer of a DER CMS signature."""
    from asn1crypto import cms
    signers = cms.ContentInfo.load(p7s)["content"]["signer_infos"]
    if len(signers) != 1:
        raise ValueError(f"{len(signers)} signers, not one")
    return signers[0]["signature"].native


def time_stamp_reply(reply):
    """A granted RFC 3161 reply in the one form a release keeps: its status
    alone (no statusString or failInfo, which many authorities add and
    nothing signs) and its token as the authority signed it, but for its
    certificates, which nothing signs either, in DER's order (openssl ts,
    as PKCS#7, keeps them as given); refuses any other reply, and a token
    in any encoding but DER."""
    from asn1crypto import cms, tsp
    response = tsp.TimeStampResp.load(reply, strict=True)
    status = response["status"]["status"].native
    if status not in ("granted", "granted_with_mods") or not response["time_stamp_token"]:
        raise ValueError(f"a time stamp {status}, not granted")
    token = cms.ContentInfo.load(response["time_stamp_token"].dump())
    if token["content"]["certificates"]:
        token["content"]["certificates"] = list(token["content"]["certificates"])
    # DER throughout, as RFC 3161 and 5652 ask of what is signed: no other
    # encoding of the same token is kept.
    if cms.ContentInfo.load(token.dump()).dump(force=True) != token.dump():
        raise ValueError("a time stamp token that is not DER")
    return tsp.TimeStampResp({"status": {"status": status}, "time_stamp_token": token}).dump()


def main(arguments):
    if not arguments:
        sys.exit(__doc__)
    command, rest = arguments[0], arguments[1:]
    if command == "packages":
        print("\n".join(packages(rest)))
    elif command == "missing":
        print("\n".join(missing(rest)))
    elif command == "install-line":
        print(install_line(rest))
    elif command == "buildinfo-depends" and rest in (["unsigned"], ["signed"]):
        try:
            print("\n".join(buildinfo_depends(rest[0] == "signed")))
        except LookupError as error:
            sys.exit(f"release: {error}")
    elif command == "code-signing" and len(rest) == 1:
        with open(rest[0], "rb") as certificate:
            sys.exit(0 if has_code_signing_usage(certificate.read()) else 1)
    elif (command in ("der-signature", "attachable-signature", "signature-value", "time-stamp-reply")
          and len(rest) == 2):
        with open(rest[0], "rb") as source:
            data = source.read()
        convert = {"der-signature": der_signature, "signature-value": signature_value,
                   "time-stamp-reply": time_stamp_reply,
                   "attachable-signature": lambda data: attachable_signature(der_signature(data))}[command]
        with open(rest[1], "wb") as target:
            target.write(convert(data))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    try:
        main(sys.argv[1:])
    except ValueError as error:
        sys.exit(str(error))
