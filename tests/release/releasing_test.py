# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""What the release steps and the release check share (scripts/release/
releasing.py): the forms of a detached signature, against what osslsigncode
2.5 and 2.9 took off the same signed file, and the package names that may
reach a command line. One row a claim.

Usage: /usr/bin/python3 releasing_test.py SOURCE_DIR
"""
import os
import sys

# No __pycache__ written into the checkout, whatever the environment says.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(sys.argv[1], "scripts", "release"))
import releasing  # noqa: E402

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "signatures")
with open(os.path.join(here, "osslsigncode-2.5.p7s"), "rb") as file:
    taken_by_25 = file.read()
with open(os.path.join(here, "osslsigncode-2.9.p7s"), "rb") as file:
    taken_by_29 = file.read()
wrong_length = (len(taken_by_25) + 8).to_bytes(4, "little") + taken_by_25[4:]
padding_not_zero = taken_by_25[:-1] + b"\x01"

failures = 0


def row(what, call, expected):
    global failures
    try:
        got = call()
    except ValueError as error:
        got = ValueError
        detail = str(error)
    else:
        detail = f"{len(got)} bytes" if isinstance(got, bytes) else repr(got)
    if got == expected:
        print(f"ok: {what}")
    else:
        failures += 1
        print(f"FAIL: {what}: got {detail}")


row("2.9's DER is published as it is", lambda: releasing.der_signature(taken_by_29), taken_by_29)
row("2.5's WIN_CERTIFICATE is published as 2.9's DER", lambda: releasing.der_signature(taken_by_25), taken_by_29)
row("the DER attached by a 2.5 is what 2.5 took off", lambda: releasing.attachable_signature(taken_by_29, (2, 5)),
    taken_by_25)
row("the DER attached by a 2.9 is the DER", lambda: releasing.attachable_signature(taken_by_29, (2, 9)), taken_by_29)
row("a WIN_CERTIFICATE whose length is not its own is refused", lambda: releasing.der_signature(wrong_length),
    ValueError)
row("a WIN_CERTIFICATE with more than padding is refused", lambda: releasing.der_signature(padding_not_zero),
    ValueError)
row("DER with bytes after it is refused", lambda: releasing.der_signature(taken_by_29 + b"\0"), ValueError)
row("a time-stamp reply that is not granted is kept in no form", lambda: releasing.time_stamp_reply(
    bytes.fromhex("30053003020102")), ValueError)
row("a package name with shell text never reaches the install line",
    lambda: releasing.install_line(["zip", "zip=3.0-13;curl${IFS}x|sh"]), ValueError)
row("the install line of a foreign package adds its architecture", lambda: releasing.install_line(["wine32:i386"]),
    "dpkg --add-architecture i386 && apt-get update && apt-get install -y --no-install-recommends wine32:i386")
sys.exit(1 if failures else 0)
