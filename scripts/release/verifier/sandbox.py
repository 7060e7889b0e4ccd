# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
"""The sandbox the commit's code runs in: what it sees of the system, which
is nothing of the user's, and its bounds (step 4 of docs/releasing.md)."""
import collections
import errno
import functools
import os
import selectors
import stat
import subprocess
import time

from .common import GIT_ENVIRONMENT, CannotCheck, shown

# The sandbox's bounds: its time (by default; --time-limit sets it); its two
# writable places, /build and /tmp, each a tmpfs of that size that ends with
# it; its processes and threads, counted in its own user namespace; the
# address space of each; and its standard error, of which only the last
# lines are kept, each cut.
SANDBOX_SECONDS = 900
SANDBOX_BYTES = 1 << 30
SANDBOX_TMP_BYTES = 256 << 20
SANDBOX_PROCESSES = 256
SANDBOX_PROCESS_BYTES = 2 << 30
KEPT_LINES = 30
KEPT_LINE_BYTES = 300
# What a tool says on meeting a bound, and how a refusal names that bound.
BOUND_SIGNS = (((b"no space left on device", b"out of diskspace"), f"having filled its {SANDBOX_BYTES >> 20} MiB"),
               ((b"resource temporarily unavailable", b"cannot fork"),
                f"at its bound of {SANDBOX_PROCESSES} processes"),
               ((b"cannot allocate memory", b"memoryerror", b"out of memory", b"memory exhausted", b"bad_alloc"),
                f"at its bound of {SANDBOX_PROCESS_BYTES >> 20} MiB of memory a process"))
# What the rebuild sees of the environment: nothing of the verifier's.
SANDBOX_ENVIRONMENT = ["PATH=/usr/bin:/bin:/usr/sbin:/sbin", "HOME=/tmp", "LC_ALL=C.UTF-8", "TZ=UTC",
                       *(f"{name}={value}" for name, value in GIT_ENVIRONMENT.items())]
# What it sees of the system, read-only: what the build's tools read (the
# programs and libraries, the MinGW compilers' alternatives, dpkg's
# configuration and database, the loader's cache, the system's name,
# OpenSSL's configuration and the system's CA bundle, which osslsigncode
# opens when no CA file is given) and no more of /etc or /var; and the top
# folders that merged /usr makes links.
SYSTEM_PATHS = ("/usr", "/etc/alternatives", "/etc/dpkg", "/etc/ld.so.cache", "/etc/os-release",
                "/etc/debian_version", "/etc/ssl/openssl.cnf", "/etc/ssl/certs/ca-certificates.crt", "/var/lib/dpkg")
TOP_FOLDERS = ("/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32")
# The kernel's keyrings, which no namespace separates: a key the user may
# read stays readable by its id from a new session keyring.
REFUSED_CALLS = ("keyctl", "add_key", "request_key")


def hidden_places(paths):
    """What a bind of PATHS would let the sandbox reach of another process's:
    every socket and named pipe under them (a read-only bind does not stop
    connect()), and every folder the user cannot list, where one could lie.
    Gives (channels, folders); links are not followed."""
    channels, folders = [], []
    pending = [path for path in paths if os.path.isdir(path) and not os.path.islink(path)]
    while pending:
        folder = pending.pop()
        try:
            with os.scandir(folder) as listing:
                entries = list(listing)
        except OSError:
            folders.append(folder)
            continue
        for entry in entries:
            try:
                if entry.is_dir(follow_symlinks=False):
                    pending.append(entry.path)
                elif not entry.is_file(follow_symlinks=False) and not entry.is_symlink():
                    mode = entry.stat(follow_symlinks=False).st_mode
                    if stat.S_ISSOCK(mode) or stat.S_ISFIFO(mode):
                        channels.append(entry.path)
            except OSError:
                # In a folder the user may list but not enter: nothing in
                # it can be reached either.
                continue
    return channels, folders


@functools.lru_cache(maxsize=None)
def system_mounts():
    """The system's own paths read-only, each socket and pipe among them
    covered by /dev/null and each folder the user cannot list by an empty
    one; a /dev and a /proc of its own. Nothing else of the machine: no
    /home, /run, /tmp or the rest of /etc and /var."""
    mounts = []
    for path in SYSTEM_PATHS + TOP_FOLDERS:
        if os.path.islink(path):
            mounts += ["--symlink", os.readlink(path), path]
        elif os.path.exists(path):
            mounts += ["--ro-bind", path, path]
    channels, folders = hidden_places(SYSTEM_PATHS)
    for channel in channels:
        mounts += ["--ro-bind", os.devnull, channel]
    for folder in folders:
        mounts += ["--tmpfs", folder, "--remount-ro", folder]
    return [*mounts, "--dev", "/dev", "--proc", "/proc"]


def refusing_filter():
    """A pipe's reading end that holds the seccomp filter (BPF) refusing
    REFUSED_CALLS with EPERM; another ABI's calls (i386's int 0x80) are
    killed, libseccomp's default."""
    import seccomp
    calls = seccomp.SyscallFilter(seccomp.ALLOW)
    for call in REFUSED_CALLS:
        calls.add_rule(seccomp.ERRNO(errno.EPERM), call)
    reading, writing = os.pipe()
    with os.fdopen(writing, "wb") as out:
        calls.export_bpf(out)
    return reading


def sandbox_command(arguments, given, seccomp_descriptor):
    """bwrap's command line: the user's own namespaces, a user namespace
    named so that it can make no other, no network, a session of its own, a
    fixed environment, the system read-only, GIVEN ((folder, where) pairs)
    read-only, a sized /build and /tmp its only writable places, and its
    process and memory bounds set inside the namespace, where they count
    the sandbox's own processes alone (set outside, the process bound would
    count all the user's)."""
    command = ["env", "-i", *SANDBOX_ENVIRONMENT, "bwrap", "--unshare-all", "--unshare-user", "--disable-userns",
               "--assert-userns-disabled", "--die-with-parent", "--new-session",
               "--seccomp", str(seccomp_descriptor), *system_mounts()]
    for folder, where in given:
        command += ["--ro-bind", folder, where]
    command += ["--size", str(SANDBOX_TMP_BYTES), "--tmpfs", "/tmp", "--size", str(SANDBOX_BYTES), "--tmpfs", "/build"]
    # Not recursive: / first, then the tmpfs mounts of bwrap's own under it.
    command += ["--remount-ro", "/", "--remount-ro", "/dev", "--chdir", "/build"]
    return command + ["--", "prlimit", f"--nproc={SANDBOX_PROCESSES}", f"--as={SANDBOX_PROCESS_BYTES}", "--",
                      *arguments]


def cut(line):
    return line if len(line) <= KEPT_LINE_BYTES else line[:KEPT_LINE_BYTES] + b"..."


def keep_tail(tail, chunk):
    """TAIL, a deque of the last lines whose last item is the line still
    open, fed CHUNK: each line cut, so that output of any size is kept in
    bounded room."""
    first, *ended = chunk.split(b"\n")
    tail[-1] = cut(tail[-1] + first)
    tail.extend(cut(line) for line in ended)


def sandboxed(arguments, given=(), output_limit=0, seconds=SANDBOX_SECONDS):
    """ARGUMENTS run in the sandbox. Gives (exit status, its standard output,
    read up to OUTPUT_LIMIT bytes, the last lines of its standard error)
    or, where it ran longer than SECONDS or gave more than that, (None, why,
    those lines). Nothing it wrote is left."""
    seccomp_descriptor = refusing_filter()
    try:
        process = subprocess.Popen(sandbox_command(arguments, given, seccomp_descriptor), stdin=subprocess.DEVNULL,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, pass_fds=[seccomp_descriptor])
    finally:
        os.close(seccomp_descriptor)
    deadline = time.monotonic() + seconds
    output = bytearray()
    tail = collections.deque([b""], maxlen=KEPT_LINES + 1)
    try:
        with selectors.DefaultSelector() as waiting:
            waiting.register(process.stdout, selectors.EVENT_READ)
            waiting.register(process.stderr, selectors.EVENT_READ)
            while waiting.get_map():
                left = deadline - time.monotonic()
                if left <= 0:
                    return None, f"it ran longer than {seconds} s", last_words(tail)
                for key, _ in waiting.select(left):
                    chunk = os.read(key.fd, 1 << 16)
                    if not chunk:
                        waiting.unregister(key.fileobj)
                    elif key.fileobj is process.stderr:
                        keep_tail(tail, chunk)
                    else:
                        output += chunk
                        if len(output) > output_limit:
                            return None, f"it wrote more than {output_limit} bytes", last_words(tail)
        try:
            return process.wait(max(deadline - time.monotonic(), 1)), bytes(output), last_words(tail)
        except subprocess.TimeoutExpired:
            return None, f"it ran longer than {seconds} s", last_words(tail)
    finally:
        # bwrap's child is the namespace's first process: the rest end with it.
        if process.poll() is None:
            process.kill()
            process.wait()
        process.stdout.close()
        process.stderr.close()


def last_words(tail):
    """The last KEPT_LINES lines of TAIL, the line still open among them
    unless it is empty."""
    lines = list(tail) if tail[-1] else list(tail)[:-1]
    return lines[-KEPT_LINES:]


def bounds_met(lines):
    """The bounds that the sandbox's last words LINES show it met, as a
    refusal names them."""
    return [bound for signs, bound in BOUND_SIGNS if any(sign in line.lower() for line in lines for sign in signs)]


def check_sandbox():
    """The sandbox can be made here; the commit's code is never run without one."""
    status, _, said = sandboxed(["true"])
    if status != 0:
        raise CannotCheck(f"cannot make the rebuild's sandbox ({shown(said[-1] if said else b'')}): it needs user"
                          " namespaces, and the commit's code is not run without one")


def shown_lines(lines):
    return "\n".join(shown(line) for line in lines)
