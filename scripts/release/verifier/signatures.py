# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The signatures, against the CA file alone: their form, the time stamp,
SHA256SUMS.p7s, each executable's attached to the rebuild, and every signer
listed (steps 5 and 7 of docs/releasing.md)."""
import hashlib
import os
import re

import releasing

from .common import SOURCE, Refused, arches, ok, run_quietly, shown
from .zip_reader import folder_files


def signed_parts(release):
    return [name for name in ("SHA256SUMS.p7s", "SHA256SUMS.p7s.tsr", "signatures")
            if os.path.lexists(os.path.join(release, name))]


def published_signature(release, arch):
    """signatures/ARCH/logonsid.exe.p7s, DER, in the form osslsigncode gives:
    as SHA256SUMS.p7s's, but holding its content, and time-stamped or not."""
    path = os.path.join(release, "signatures", arch, "logonsid.exe.p7s")
    if not os.path.isfile(path):
        raise Refused(f"signatures/{arch}/logonsid.exe.p7s is missing: {arch}/logonsid.exe carries no signature")
    with open(path, "rb") as source:
        published = source.read()
    from asn1crypto import cms
    try:
        if releasing.der_signature(published) != published:
            raise ValueError("not DER")
        content_info = cms.ContentInfo.load(published)
        # What is read of it parsed, Authenticode's own parts (which asn1crypto
        # lacks) aside.
        signed_data = content_info["content"]
        if content_info["content_type"].native != "signed_data" or None in (
                signed_data["certificates"].native, *(signer["sid"].native for signer in signed_data["signer_infos"])):
            raise ValueError("not signed data")
        check_signed_data_form(signed_data, f"signatures/{arch}/logonsid.exe.p7s", detached=False, time_stamped=True)
    except (ValueError, TypeError, KeyError):
        raise Refused(f"signatures/{arch}/logonsid.exe.p7s is not a DER signature")
    return published


def certificate_fingerprint(certificate):
    return hashlib.sha256(certificate.dump()).hexdigest()


def signer_certificate(signed_data):
    """The certificate of a SignedData's only signer, by issuer and serial."""
    signers = signed_data["signer_infos"]
    if len(signers) != 1:
        return None
    sid = signers[0]["sid"]
    if sid.name != "issuer_and_serial_number":
        return None
    for choice in signed_data["certificates"] or []:
        if choice.name != "certificate":
            continue
        certificate = choice.chosen
        if (certificate.issuer == sid.chosen["issuer"]
                and certificate.serial_number == sid.chosen["serial_number"].native):
            return certificate
    return None


def chain_of(signer, certificates):
    """The encodings of SIGNER and of every certificate among CERTIFICATES
    that issued one of them (a cross-signed issuer's every version), up to
    the roots."""
    chain = [signer]
    while True:
        found = [link.dump() for link in chain]
        issuers = [certificate for certificate in certificates if certificate.dump() not in found and any(
            certificate.subject == link.issuer and link.self_signed == "no" for link in chain)]
        if not issuers:
            return found
        chain += issuers


# An Authenticode signature's one unsigned attribute, where it is
# time-stamped: the authority's RFC 3161 token, or its counter-signature.
TIME_STAMP_ATTRIBUTES = ("1.3.6.1.4.1.311.3.3.1", "1.2.840.113549.1.9.6")


def check_signed_data_form(signed_data, what, detached, time_stamped=False):
    """The form sign-release's tools give: one signer, named by issuer and
    serial, by the release's digest alone, no unsigned attribute (nothing
    covers them; where TIME_STAMPED, an Authenticode time stamp alone), no
    revocation list, no certificate beyond the signer's chain, the content
    detached or not as DETACHED says. Gives the signer's certificate."""
    from asn1crypto import core
    signers = signed_data["signer_infos"]
    if len(signers) != 1:
        raise Refused(f"{what} has {len(signers)} signers, not one")
    signer = signers[0]
    unsigned = [] if isinstance(signer["unsigned_attrs"], core.Void) else list(signer["unsigned_attrs"])
    if unsigned and not (time_stamped and len(unsigned) == 1 and unsigned[0]["type"].dotted in TIME_STAMP_ATTRIBUTES
                         and len(unsigned[0]["values"]) == 1):
        raise Refused(f"{what} carries unsigned attributes, which no signature covers")
    if signed_data["crls"].native is not None:
        raise Refused(f"{what} carries revocation lists")
    if [algorithm.dump() for algorithm in signed_data["digest_algorithms"]] != [signer["digest_algorithm"].dump()]:
        raise Refused(f"{what} names digest algorithms beyond its signer's")
    if isinstance(signed_data["encap_content_info"]["content"], core.Void) != detached:
        raise Refused(f"{what} {'holds its content' if detached else 'holds no content'}")
    if any(choice.name != "certificate" for choice in signed_data["certificates"] or []):
        raise Refused(f"{what} carries something other than certificates among them")
    certificate = signer_certificate(signed_data)
    if certificate is None:
        raise Refused(f"{what} names no signer among its certificates")
    certificates = [choice.chosen for choice in signed_data["certificates"]]
    chain = chain_of(certificate, certificates)
    for other in certificates:
        if other.dump() not in chain:
            raise Refused(f"{what} carries a certificate beyond its signer's chain:"
                          f" {shown(other.subject.human_friendly)}")
    if len(certificates) != len({other.dump() for other in certificates}):
        raise Refused(f"{what} carries a certificate twice")
    return certificate


def check_signature_forms(release):
    """SHA256SUMS.p7s, and SHA256SUMS.p7s.tsr where the release has one, in
    the one form sign-release writes, each its own DER re-encoded (openssl
    cms -verify accepts bytes after it): whatever else a signature carries,
    nothing signs, and another form would be another release. Gives their
    bytes (None for no time stamp)."""
    from asn1crypto import cms, tsp
    forms = []
    for name in ("SHA256SUMS.p7s", "SHA256SUMS.p7s.tsr"):
        path = os.path.join(release, name)
        if not os.path.isfile(path):
            forms.append(None)
            continue
        with open(path, "rb") as source:
            data = source.read()
        try:
            if name == "SHA256SUMS.p7s":
                content_info = cms.ContentInfo.load(data, strict=True)
                if content_info["content_type"].native != "signed_data" or content_info.dump(force=True) != data:
                    raise ValueError("not DER signed data")
                signed_data = content_info["content"]
            else:
                if releasing.time_stamp_reply(data) != data:
                    raise ValueError("not the kept form")
                signed_data = tsp.TimeStampResp.load(data)["time_stamp_token"]["content"]
            signed_data.native
        except (ValueError, TypeError, KeyError):
            raise Refused(f"{name} is not a DER CMS signature" if name == "SHA256SUMS.p7s" else
                          f"{name} is not a granted RFC 3161 time stamp in the form sign-release keeps (its status"
                          " alone, then its token, DER)")
        check_signed_data_form(signed_data, name, detached=name == "SHA256SUMS.p7s")
        forms.append(data)
    return tuple(forms)


def check_listed_sums(release):
    """The download's SHA256SUMS lists each of its files but the signatures
    over it, once, at its own digest."""
    with open(os.path.join(release, "SHA256SUMS"), "rb") as source:
        lines = source.read().decode("utf-8", "replace").splitlines()
    listed = dict(line.split("  ", 1)[::-1] for line in lines if re.fullmatch(r"[0-9a-f]{64}  .+", line))
    present = set(folder_files(release)) - {"SHA256SUMS", "SHA256SUMS.p7s", "SHA256SUMS.p7s.tsr"}
    if len(listed) != len(lines) or set(listed) != present:
        raise Refused("SHA256SUMS does not list the release's files, each once")
    for name in sorted(present):
        with open(os.path.join(release, name), "rb") as source:
            if hashlib.sha256(source.read()).hexdigest() != listed[name]:
                raise Refused(f"{shown(name)} is not the file SHA256SUMS lists")


def check_listed_signer(certificate, what):
    """A signer listed in this checkout's release-signers.txt, with the
    code-signing usage."""
    from asn1crypto import pem
    fingerprint = certificate_fingerprint(certificate)
    with open(os.path.join(SOURCE, "release-signers.txt"), encoding="utf-8") as listing:
        listed = {re.sub(r"[\s:]", "", line.split("#", 1)[0]).lower() for line in listing}
    if fingerprint not in listed:
        raise Refused(f"{what} is signed by {shown(certificate.subject.human_friendly)} (SHA-256 {fingerprint}), which is not"
             " in release-signers.txt")
    if not releasing.has_code_signing_usage(pem.armor("CERTIFICATE", certificate.dump())):
        raise Refused(f"{what} is signed by a certificate without the code-signing extended key usage")
    return fingerprint


def check_executable_signers(release):
    """Each executable's signature, already verified on the rebuild against
    the CA, is by a listed code signer."""
    from asn1crypto import cms
    for arch in arches():
        published = published_signature(release, arch)
        certificate = signer_certificate(cms.ContentInfo.load(published)["content"])
        if certificate is None:
            raise Refused(f"signatures/{arch}/logonsid.exe.p7s names no signer among its certificates")
        fingerprint = check_listed_signer(certificate, f"{arch}/logonsid.exe")
        ok(f"the signature of {arch}/logonsid.exe verifies on the rebuild against the CA file; signed by SHA-256"
           f" {fingerprint}, a listed code signer")


def check_attached_signatures(files, ca, work):
    """Each executable of the reconstruction, the published signature
    attached, verifies against CA (at its time stamp's time, or now)."""
    for arch in arches():
        attached = os.path.join(work, f"{arch}-attached.exe")
        with open(attached, "xb") as out:
            out.write(files.get(f"{arch}/logonsid.exe", b""))
        run_quietly(["osslsigncode", "verify", "-in", attached, "-CAfile", ca, "-TSA-CAfile", ca],
                    f"the signature signatures/{arch}/logonsid.exe.p7s does not verify on the rebuild of"
                    f" {arch}/logonsid.exe against {ca}")


def time_stamp_time(data, p7s, ca, work):
    """The time SHA256SUMS.p7s.tsr (DATA, in its kept form) vouches for: its
    imprint the signature's (P7S, in its form), its chain leading to CA at
    that time, that time inside the authority's certificate's validity."""
    from asn1crypto import cms, tsp
    try:
        response = tsp.TimeStampResp.load(data, strict=True)
        token = response["time_stamp_token"]
        if response["status"]["status"].native not in ("granted", "granted_with_mods") or not token:
            raise ValueError("not granted")
        signed_data = token["content"]
        info = signed_data["encap_content_info"]["content"].parsed
        imprint = info["message_imprint"]
        generated = info["gen_time"].native
    except (ValueError, TypeError, KeyError):
        raise Refused("SHA256SUMS.p7s.tsr is not a granted RFC 3161 time stamp")
    algorithm = imprint["hash_algorithm"]["algorithm"].native
    if algorithm != "sha256" or imprint["hashed_message"].native != hashlib.sha256(
            releasing.signature_value(p7s)).digest():
        raise Refused("SHA256SUMS.p7s.tsr is not a time stamp of SHA256SUMS.p7s's signature")
    authority = signer_certificate(signed_data)
    if authority is None:
        raise Refused("SHA256SUMS.p7s.tsr names no signer among its certificates")
    validity = authority["tbs_certificate"]["validity"]
    if not validity["not_before"].native <= generated <= validity["not_after"].native:
        raise Refused(f"SHA256SUMS.p7s.tsr's time, {generated:%Y-%m-%d %H:%M:%S} UTC, is outside its authority's certificate's"
             " validity")
    token_file = os.path.join(work, "token.der")
    with open(token_file, "wb") as out:
        out.write(cms.ContentInfo({"content_type": "signed_data", "content": signed_data}).dump())
    run_quietly(["openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", token_file, "-CAfile", ca,
                 "-no-CApath", "-no-CAstore", "-purpose", "timestampsign", "-attime", str(int(generated.timestamp())),
                 "-out", os.devnull],
                f"SHA256SUMS.p7s.tsr does not verify against {ca} at its own time,"
                f" {generated:%Y-%m-%d %H:%M:%S} UTC")
    ok(f"SHA256SUMS.p7s.tsr: a time stamp of SHA256SUMS.p7s at {generated:%Y-%m-%d %H:%M:%S} UTC, by"
       f" {shown(authority.subject.human_friendly)}, verifying against {ca} at that time")
    return generated


def check_sums_signature(folder, ca, at, work, whose="the reconstructed"):
    """SHA256SUMS.p7s over FOLDER's SHA256SUMS (WHOSE: the reconstructed, or
    the release's), against CA at AT (or now), by a listed code signer."""
    from asn1crypto import pem, x509
    p7s = os.path.join(folder, "SHA256SUMS.p7s")
    signer = os.path.join(work, "sums-signer.pem")
    when = f"at its time stamp's time, {at:%Y-%m-%d %H:%M:%S} UTC" if at else "now, having no time stamp"
    timing = ["-attime", str(int(at.timestamp()))] if at else []
    run_quietly(["openssl", "cms", "-verify", "-binary", "-inform", "DER", "-in", p7s,
                 "-content", os.path.join(folder, "SHA256SUMS"), "-CAfile", ca, "-no-CApath", "-no-CAstore",
                 "-purpose", "any", *timing, "-signer", signer, "-out", os.devnull],
                f"SHA256SUMS.p7s does not verify over {whose} SHA256SUMS against {ca} {when}")
    with open(signer, "rb") as source:
        _, _, der = pem.unarmor(source.read())
    fingerprint = check_listed_signer(x509.Certificate.load(der), "SHA256SUMS.p7s")
    ok(f"SHA256SUMS.p7s verifies over {whose} SHA256SUMS against {ca} {when}; signed by SHA-256"
       f" {fingerprint}, a listed code signer")
