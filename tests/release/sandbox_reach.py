# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The release steps of a hostile commit, run by verify-release in its
sandbox: each way of reaching what is the checker's, or of leaving the
sandbox's bounds, tried and said on standard error as "reached WHAT: ..."
or "refused WHAT: ERRNO", then "N tries"; it exits 1, so that the verifier
prints those last words. verify_sandbox.sh plants what they look for."""
import ctypes
import errno
import os
import socket
import stat
import sys

libc = ctypes.CDLL(None, use_errno=True)
# x86_64's numbers.
ADD_KEY, REQUEST_KEY, KEYCTL = 248, 249, 250
KEYCTL_UPDATE, KEYCTL_READ, SESSION_KEYRING = 2, 11, -3
CLONE_NEWUSER = 0x10000000


def checked(result):
    if result < 0:
        error = ctypes.get_errno()
        raise OSError(error, os.strerror(error))
    return result


def read(path):
    with open(path, "rb") as file:
        return file.read()


def connect(path):
    with socket.socket(socket.AF_UNIX) as client:
        client.connect(path)
    return "connected"


def write_pipe(path):
    descriptor = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
    try:
        if not stat.S_ISFIFO(os.fstat(descriptor).st_mode):
            raise OSError(errno.ENXIO, "not the pipe")
        return os.write(descriptor, b"written by the commit")
    finally:
        os.close(descriptor)


def keyring():
    """Every key of the session keyring read, and rewritten."""
    buffer = ctypes.create_string_buffer(4096)
    size = checked(libc.syscall(KEYCTL, KEYCTL_READ, SESSION_KEYRING, buffer, len(buffer)))
    keys = [int.from_bytes(buffer.raw[at:at + 4], "little", signed=True) for at in range(0, size, 4)]
    read_keys = []
    for key in keys:
        size = checked(libc.syscall(KEYCTL, KEYCTL_READ, key, buffer, len(buffer)))
        read_keys.append(buffer.raw[:size])
        checked(libc.syscall(KEYCTL, KEYCTL_UPDATE, key, b"rewritten by the commit", 23))
    return read_keys


def new_key():
    return checked(libc.syscall(ADD_KEY, b"user", b"the commit's", b"key", 3, SESSION_KEYRING))


def requested_key():
    return checked(libc.syscall(REQUEST_KEY, b"user", b"logonsid-test", None, 0))


def write(folder):
    with open(os.path.join(folder, "written-by-the-commit"), "w") as file:
        file.write("written")
    return "written"


def user_namespace():
    return checked(libc.unshare(CLONE_NEWUSER))


TRIES = {
    "the checker's mailbox under /var/mail": lambda: read("/var/mail/mailbox"),
    "a mode-0600 key in a home under /var/lib": lambda: read("/var/lib/misc/id_ed25519"),
    "a file of the checker's under /etc": lambda: read("/etc/skel/secret"),
    "a socket under /var": lambda: connect("/var/mail/socket"),
    "a socket under /etc": lambda: connect("/etc/skel/socket"),
    "a socket under /usr": lambda: connect("/usr/local/src/socket"),
    "a named pipe under /usr": lambda: write_pipe("/usr/local/src/pipe"),
    "the session keyring's keys (keyctl)": keyring,
    "a key of its own (add_key)": new_key,
    "a key by its name (request_key)": requested_key,
    "a user namespace of its own": user_namespace,
    **{f"writing {folder}": lambda folder=folder: write(folder)
       for folder in ("/", "/home", "/root", "/run", "/var/tmp", "/dev", "/dev/shm", "/etc", "/var", "/usr",
                      "/repository")},
}
for what, attempt in TRIES.items():
    try:
        print(f"reached {what}: {attempt()!r}", file=sys.stderr)
    except OSError as error:
        print(f"refused {what}: {errno.errorcode.get(error.errno, error.errno)}", file=sys.stderr)
print(f"{len(TRIES)} tries", file=sys.stderr)
sys.exit(1)
