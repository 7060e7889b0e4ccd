# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The sandbox the commit's code runs in, and its limits (step 4 of
docs/releasing.md)."""
import os
import selectors
import subprocess
import time

from .common import GIT_ENVIRONMENT, Refused, read_written, shown

# The sandbox's limits: its time (by default; --time-limit sets it), its
# writable folder and its /tmp, each a tmpfs of that size that ends with it.
SANDBOX_SECONDS = 900
SANDBOX_BYTES = 1 << 30
SANDBOX_TMP_BYTES = 256 << 20
# What the rebuild sees of the environment: nothing of the verifier's.
SANDBOX_ENVIRONMENT = ["PATH=/usr/bin:/bin:/usr/sbin:/sbin", "HOME=/tmp", "LC_ALL=C.UTF-8", "TZ=UTC",
                       *(f"{name}={value}" for name, value in GIT_ENVIRONMENT.items())]


def system_mounts():
    """The system's own folders, read-only, and empty ones over every place
    the user's files, sockets or another process's could be: the sandbox
    sees nothing of the user but what it is given."""
    mounts = []
    for top in ("usr", "etc", "var"):
        mounts += ["--ro-bind", f"/{top}", f"/{top}"]
    for top in ("bin", "sbin", "lib", "lib32", "lib64", "libx32"):
        path = f"/{top}"
        if os.path.islink(path):
            mounts += ["--symlink", os.readlink(path), path]
        elif os.path.isdir(path):
            mounts += ["--ro-bind", path, path]
    mounts += ["--dev", "/dev", "--proc", "/proc"]
    for hidden in ("/home", "/root", "/run", "/var/tmp", "/dev/shm"):
        mounts += ["--tmpfs", hidden]
    return mounts + ["--size", str(SANDBOX_TMP_BYTES), "--tmpfs", "/tmp"]


def sandboxed(arguments, log, given=(), output_limit=0, seconds=SANDBOX_SECONDS):
    """ARGUMENTS run in the sandbox: the user's own namespaces, no network,
    a session of its own, a fixed environment, the system read-only, GIVEN
    ((folder, where) pairs) read-only, and only a sized /build writable,
    which goes with it. Gives (exit status, its standard output, read up to
    OUTPUT_LIMIT bytes) or, where it ran longer than SECONDS or gave more
    than that, (None, why); its standard error goes to LOG. Nothing it
    wrote is left."""
    command = ["env", "-i", *SANDBOX_ENVIRONMENT,
               "bwrap", "--unshare-all", "--die-with-parent", "--new-session", *system_mounts()]
    for folder, where in given:
        command += ["--ro-bind", folder, where]
    command += ["--size", str(SANDBOX_BYTES), "--tmpfs", "/build", "--chdir", "/build", "--", *arguments]
    with open(log, "ab") as errors:
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=errors)
    deadline = time.monotonic() + seconds
    output = bytearray()
    try:
        with selectors.DefaultSelector() as waiting:
            waiting.register(process.stdout, selectors.EVENT_READ)
            while True:
                left = deadline - time.monotonic()
                if left <= 0:
                    return None, f"it ran longer than {seconds} s"
                if not waiting.select(left):
                    continue
                chunk = os.read(process.stdout.fileno(), 1 << 16)
                if not chunk:
                    break
                output += chunk
                if len(output) > output_limit:
                    return None, f"it wrote more than {output_limit} bytes"
        try:
            return process.wait(max(deadline - time.monotonic(), 1)), bytes(output)
        except subprocess.TimeoutExpired:
            return None, f"it ran longer than {seconds} s"
    finally:
        # bwrap's child is the namespace's first process: the rest end with it.
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stdout.close()


def check_sandbox(work):
    """The sandbox can be made here; the commit's code is never run without one."""
    log = os.path.join(work, "probe.log")
    if sandboxed(["true"], log)[0] != 0:
        last = read_written(log).strip().splitlines()[-1:] or [b""]
        raise Refused(f"cannot make the rebuild's sandbox ({shown(last[0])}): it needs user namespaces, and the commit's"
             " code is not run without one")


def last_lines(log, count=30):
    return "\n".join(shown(line) for line in read_written(log).splitlines()[-count:])
