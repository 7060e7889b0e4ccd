#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The sandbox that verify-release runs the commit's make release in, and
# what the check needs from the machine: the sandbox reaches none of the
# checker's files, sockets or keys, sees of the system only what the build
# reads, writes only its own sized folders, has no network, makes no
# namespace, a session of its own and exactly the environment the check
# sets; hostile commits' steps try every way to reach what is the
# checker's, in a mount namespace of the test's own that plants it under
# /var, /etc and /usr, and meet each bound (memory, processes, the
# checkout's size, VERSION's size, the zip's entries and total, standard
# error), each refused, naming it; a CA file that holds the CA's key gives
# the sandbox its certificate alone; where bwrap can make no namespaces,
# nothing of the commit runs; the machine's git configuration and
# attributes change nothing; a package the rebuild needs and lacks is named
# with its install line, nothing rebuilt; and Ctrl-C during the rebuild, in
# a TMPDIR whose name holds shell text, ends it, nothing left behind.
# Usage: verify_sandbox.sh ENVIRONMENT_FILE
. "$(dirname "$0")/prologue.sh" "$1"

fresh_work
. "$(dirname "$0")/checking.sh"
make_trusted
make_standin
# in_mount_namespace SETUP COMMAND...: COMMAND as the checker, in a mount
# namespace of its own where the shell text SETUP ran first: as root, in
# root's; as a user, in a user namespace of the user's own, COMMAND in a
# second one that maps back to the user's uid.
in_mount_namespace() {
  setup=$1
  shift
  if [ "$(id -u)" -eq 0 ]; then
    unshare --mount --propagation private sh -c "$setup"' && exec "$@"' sh "${checker[@]}" "$@"
  else
    unshare --map-root-user --mount sh -c "$setup"' && gid=$1 && shift &&
      exec unshare --user --map-user="$0" --map-group="$gid" -- "$@"' "$(id -u)" "$(id -g)" "$@"
  fi
}

# The sandbox the commit's make release runs in, as the checker: it reaches
# none of the checker's files or sockets (a mode-0600 file and a listening
# Unix socket of the checker's, under a short folder of its own in /tmp, as
# a socket's path is at most 107 bytes), sees of the system only what the
# build reads, writes only its sized /build and /tmp, every other mount
# read-only, makes no key and no user namespace, has no network, its bounds
# set inside its namespace, a session of its own and exactly the
# environment the check sets; and keeps only the last lines of its
# standard error, each cut.
"${checker[@]}" /usr/bin/python3 -B - "$b/scripts/release" >"$work/sandbox.log" 2>&1 <<'EOF'
import json, os, shutil, socket, sys, tempfile
sys.path.insert(0, sys.argv[1])
from verifier import sandbox as verifier
mine = tempfile.mkdtemp(dir="/tmp")
secret = os.path.join(mine, "secret")
with open(secret, "w") as file:
    file.write("the checker's secret")
os.chmod(secret, 0o600)
listening = socket.socket(socket.AF_UNIX)
listening.bind(os.path.join(mine, "socket"))
listening.listen()
tries = {
    "read the checker's file": ["cat", secret],
    "reach the checker's socket": ["python3", "-c", "import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])",
                                   os.path.join(mine, "socket")],
    "write the system": ["touch", "/usr/lib/sandboxed"],
    "reach the network": ["sh", "-c", "exec 3<>/dev/tcp/127.0.0.1/9 || [ -n \"$(ls /sys/class/net | grep -vx lo)\" ]"],
    "make a key": ["python3", "-c", "import ctypes, sys; sys.exit(ctypes.CDLL(None).syscall(248, b'user', b'k', b'v', 1, -3) < 0)"],
    "make a user namespace": ["unshare", "--user", "true"],
}
results = {what: verifier.sandboxed(command) for what, command in tries.items()}
failures = [what for what, (status, _, _) in results.items() if status == 0]
failures += [f"the secret reached its standard error as it tried to {what}" for what, (_, _, said) in results.items()
             if any(b"the checker's secret" in line for line in said)]
for folder in ("/build", "/tmp"):
    if verifier.sandboxed(["touch", f"{folder}/mine"])[0] != 0:
        failures.append(f"could not write {folder}")
# What it sees of / and of /etc and /var: the system's paths alone.
folders = ("/", "/etc", "/var", "/var/lib")
status, said, _ = verifier.sandboxed(["python3", "-c", "import json, os, sys; print(json.dumps({folder: sorted(os.listdir(folder))"
                                      " for folder in sys.argv[1:]}))", *folders], output_limit=4096)
system = [path for path in verifier.SYSTEM_PATHS + verifier.TOP_FOLDERS if os.path.lexists(path)]
expected = {folder: sorted({path[len(folder):].lstrip("/").split("/")[0] for path in system
                            if path.startswith(folder) and path != folder} | ({"build", "dev", "proc", "tmp"} if folder == "/" else set()))
            for folder in folders}
if status != 0 or json.loads(said) != expected:
    failures.append(f"it sees {said!r}, not {expected}")
# Every mount read-only but its two sized tmpfs mounts, /proc, /dev/pts and the devices.
status, said, _ = verifier.sandboxed(["cat", "/proc/self/mountinfo"], output_limit=1 << 20)
writable = sorted(line.split()[4] for line in said.decode().splitlines() if "rw" in line.split()[5].split(","))
devices = ["/dev/full", "/dev/null", "/dev/pts", "/dev/random", "/dev/tty", "/dev/urandom", "/dev/zero"]
if writable != sorted(["/build", "/tmp", "/proc", *devices]):
    failures.append(f"its writable mounts are {writable}")
status, said, _ = verifier.sandboxed(["python3", "-c", "import os; print([os.statvfs(f).f_blocks * os.statvfs(f).f_frsize"
                                      " for f in ('/build', '/tmp')])"], output_limit=64)
if said != f"{[verifier.SANDBOX_BYTES, verifier.SANDBOX_TMP_BYTES]}\n".encode():
    failures.append(f"its /build and /tmp hold {said!r}")
status, said, _ = verifier.sandboxed(["python3", "-c", "import resource; print(resource.getrlimit(resource.RLIMIT_NPROC),"
                                      " resource.getrlimit(resource.RLIMIT_AS))"], output_limit=64)
bounds = (verifier.SANDBOX_PROCESSES,) * 2, (verifier.SANDBOX_PROCESS_BYTES,) * 2
if said != f"{bounds[0]} {bounds[1]}\n".encode():
    failures.append(f"its process and memory bounds are {said!r}")
status, said, _ = verifier.sandboxed(["/usr/bin/env"], output_limit=4096)
if sorted(said.decode().splitlines()) != sorted(verifier.SANDBOX_ENVIRONMENT + ["PWD=/build"]):
    failures.append(f"its environment is {said!r}")
# A session whose leader is outside its namespace reads as session 0.
status, said, _ = verifier.sandboxed(["python3", "-c", "import os; print(os.getsid(0) != 0)"], output_limit=64)
if said != b"True\n":
    failures.append(f"it leads no session of its own ({said!r})")
# Its standard error: a line of 1 MiB, then 40 short ones; the last 30 kept.
status, _, said = verifier.sandboxed(["python3", "-c", "import sys; sys.stderr.write('x' * (1 << 20) + '\\n' +"
                                      " ''.join(f'{n}\\n' for n in range(40)) + 'y' * 1000)"])
if said != [str(n).encode() for n in range(11, 40)] + [b"y" * verifier.KEPT_LINE_BYTES + b"..."]:
    failures.append(f"it kept {len(said)} lines of its standard error, the longest {max(map(len, said))} bytes")
shutil.rmtree(mine)
print("; ".join(failures))
sys.exit(1 if failures else 0)
EOF
[ $? -eq 0 ] && [ ! -e /usr/lib/sandboxed ] &&
  pass "the sandbox reaches no file, socket, key or namespace of the checker's, sees only the system's paths, writes only its sized /build and /tmp, has no network, its bounds, its own session and environment, and a bounded tail of its standard error" ||
  { fail "the sandbox:"; cat "$work/sandbox.log"; rm -f /usr/lib/sandboxed 2>/dev/null; }

# Where bwrap can make no namespaces (a bwrap that says so, in a mount
# namespace of the test's own), the commit's code is not run at all.
printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' >"$work/no-namespaces"
chmod +x "$work/no-namespaces"
in_mount_namespace "mount --bind '$work/no-namespaces' /usr/bin/bwrap" \
  "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
status=$?
[ "$status" -eq 4 ] && grep -q "^FAIL: cannot make the rebuild's sandbox (bwrap: No permissions to create new namespace): it needs user namespaces" "$work/verify.log" &&
  ! grep -q "^rebuilding" "$work/verify.log" && pass "no user namespaces: refused, nothing of the commit run" ||
  { fail "no user namespaces: status $status"; cat "$work/verify.log"; }

# The machine's git configuration and attributes (/etc/gitconfig's filter,
# /etc/gitattributes), in a mount namespace of the test's own over a copy of
# /etc: the genuine release is still verified.
rm -rf "$work/etc" && { cp -a /etc "$work/etc" 2>/dev/null; true; } &&
  printf '[filter "changed"]\n\tsmudge = sed s/logonsid/changed/\n' >>"$work/etc/gitconfig" &&
  printf '* filter=changed\nREADME.md export-subst\n' >>"$work/etc/gitattributes"
in_mount_namespace "mount --rbind '$work/etc' /etc" \
  "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
status=$?
[ "$status" -eq 0 ] && grep -q "^verified" "$work/verify.log" &&
  pass "the machine's git configuration and attributes: the genuine release is still verified" ||
  { fail "the machine's git configuration and attributes: status $status"; tail -n 20 "$work/verify.log"; }
rm -rf "$work/etc"

# A package the rebuild needs, not installed here: named with the line from
# the verifier's own list, and nothing installed or run.
echo zip >"$standin/absent"
"${checker[@]}" sh -c 'PATH=$0; exec "$@"' "$standin/bin:$PATH" "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
status=$?
rm "$standin/absent"
[ "$status" -eq 4 ] &&
  grep -q "^FAIL: the rebuild needs zip, which is not installed; as root: apt-get update && apt-get install -y --no-install-recommends zip$" "$work/verify.log" &&
  ! grep -q "^rebuilding" "$work/verify.log" && pass "a missing package: named with its install line, nothing rebuilt" ||
  { fail "a missing package: status $status"; cat "$work/verify.log"; }


# Ctrl-C during the rebuild: "interrupted", and nothing left behind.
# A TMPDIR whose name holds a space, a newline and shell text.
verify_tmp="$work/temporary \$(touch owned)
folder"
mkdir -p "$verify_tmp" && { [ "$(id -u)" -ne 0 ] || chown "$checker_uid:$checker_uid" "$verify_tmp"; }
"${checker[@]}" sh -c 'export TMPDIR="$0"; exec "$@"' "$verify_tmp" "$b/scripts/release/verify-release" "$unsigned_zip" >"$work/interrupted.log" 2>&1 &
verifier=$!
for _ in $(seq 300); do grep -q "^rebuilding" "$work/interrupted.log" && break; sleep 0.1; done
sleep 1
kill -INT "$verifier"
wait "$verifier"
status=$?
[ "$status" -eq 130 ] && grep -qx "interrupted" "$work/interrupted.log" && [ -z "$(ls -A "$verify_tmp")" ] &&
  pass "Ctrl-C during the rebuild: interrupted, nothing left" ||
  { fail "Ctrl-C: status $status, left: $(ls -A "$verify_tmp")"; cat "$work/interrupted.log"; }
rm -rf "$verify_tmp"

# python_steps VERSION WHAT PYTHON: tagged_steps whose release steps are the
# Python text PYTHON (committed as scripts/release/steps.py)
python_steps() {
  printf '%s\n' "$3" >"$work/steps-$1.py"
  tagged_steps "$1" "$2" 'exec python3 scripts/release/steps.py' "cp '$work/steps-$1.py' scripts/release/steps.py"
}
# verify_measured LOG RELEASE: verify-release as the checker, its output in
# LOG; prints its exit status and the most memory (KiB) that it or any
# process it started held
verify_measured() {
  "${checker[@]}" /usr/bin/python3 -c 'import resource, subprocess, sys
status = subprocess.run(sys.argv[1:], stderr=subprocess.STDOUT).returncode
print(status, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss, file=sys.stderr)' \
    "$b/scripts/release/verify-release" "$2" >"$1" 2>"$work/measured"
  cat "$work/measured"
}
tests=$(cd "$(dirname "$0")" && pwd)

# What a hostile commit's code reaches of the checker's, in a mount
# namespace of the test's own: a mailbox under /var/mail, a mode-0600 key in
# a home under /var/lib, a file under /etc, and a listening socket of the
# checker's under each of /var, /etc and /usr, and a named pipe it reads
# under /usr; its session keyring, holding a key; every place outside
# /build and /tmp to write; a user namespace. The commit's steps
# (sandbox_reach.py) try each: each refused, nothing of them in the
# verifier's output, the key unchanged, nothing in the pipe.
planted="$work/planted"
mkdir -p "$planted/mail" "$planted/home" "$planted/etc" "$planted/usr" &&
  echo planted-mailbox >"$planted/mail/mailbox" && echo planted-key >"$planted/home/id_ed25519" &&
  echo planted-etc >"$planted/etc/secret" && chmod 0600 "$planted/mail/mailbox" "$planted/home/id_ed25519" &&
  { [ "$(id -u)" -ne 0 ] || chown -R "$checker_uid:$checker_uid" "$planted"; } || { echo "cannot plant the files"; exit 1; }
t=$(tagged_steps 9.0.0.10 "Release steps that reach for what is the checker's" \
  'exec python3 scripts/release/sandbox_reach.py' "cp '$tests/sandbox_reach.py' scripts/release/") ||
  { echo "cannot push v9.0.0.10"; exit 1; }
in_mount_namespace "mount --bind '$planted/mail' /var/mail && mount --bind '$planted/home' /var/lib/misc &&
    mount --bind '$planted/etc' /etc/skel && mount --bind '$planted/usr' /usr/local/src" \
  /usr/bin/python3 -c 'import ctypes, os, socket, subprocess, sys
libc = ctypes.CDLL(None, use_errno=True)
# A session keyring of its own (KEYCTL_JOIN_SESSION_KEYRING), holding a key.
payload = b"planted-keyring-key"
key = libc.syscall(250, 1, None) >= 0 and libc.syscall(248, b"user", b"logonsid-test", payload, len(payload), -3)
if not key or key < 0:
    sys.exit("cannot make the keyring")
listeners = [socket.socket(socket.AF_UNIX) for _ in range(3)]
for listener, path in zip(listeners, ("/var/mail/socket", "/etc/skel/socket", "/usr/local/src/socket")):
    listener.bind(path)
    listener.listen()
os.mkfifo("/usr/local/src/pipe")
pipe = os.open("/usr/local/src/pipe", os.O_RDONLY | os.O_NONBLOCK)
status = subprocess.run(sys.argv[1:], stderr=subprocess.STDOUT).returncode
found = ctypes.create_string_buffer(64)
size = libc.syscall(250, 11, key, found, 64)
try:
    piped = os.read(pipe, 64)
except BlockingIOError:
    piped = b""
print(status, found.raw[:max(size, 0)].decode(), piped, file=sys.stderr)' "$b/scripts/release/verify-release" "$t" \
  >"$work/verify.log" 2>"$work/reach.log"
tries=$(sed -n 's/^\([0-9]*\) tries$/\1/p' "$work/verify.log")
[ "$(cat "$work/reach.log")" = "1 planted-keyring-key b''" ] && [ -n "$tries" ] &&
  [ "$(grep -c '^refused ' "$work/verify.log")" -eq "$tries" ] && ! grep -q '^reached \|planted-' "$work/verify.log" &&
  [ -z "$(find "$planted" -name 'written-by-the-commit')" ] ||
  { fail "what a hostile commit reaches: $(cat "$work/reach.log")"; cat "$work/verify.log"; }
while IFS= read -r line; do pass "a hostile commit: $line"; done < <(grep '^refused ' "$work/verify.log")

# The CA file that also holds the CA's key (as openssl req -keyout ca.pem
# -out ca.pem makes): said, and only its certificate reaches a hostile
# commit's steps, which show what they were given.
cat "$ca" "$pki/ca.key" >"$work/ca-and-key.pem" && { [ "$(id -u)" -ne 0 ] || chown "$checker_uid" "$work/ca-and-key.pem"; }
t=$(tagged_steps 9.0.0.11 "Release steps that show the CA file" 'cat /published/ca.pem >&2; exit 1' "" "$signed_download") ||
  { echo "cannot push v9.0.0.11"; exit 1; }
"${checker[@]}" "$b/scripts/release/verify-release" "$t" "$work/ca-and-key.pem" >"$work/verify.log" 2>&1
grep -q "^note: .*ca-and-key.pem holds a private key too: only its certificates go into the sandbox" "$work/verify.log" &&
  grep -q -- "-----END CERTIFICATE-----" "$work/verify.log" && ! grep -q "PRIVATE KEY" "$work/verify.log" &&
  pass "a CA file holding the CA's key: said, and only its certificate reaches the commit's steps" ||
  { fail "a CA file holding the CA's key"; cat "$work/verify.log"; }

# The bounds, each met by a hostile commit's steps and named as it is
# refused: memory, processes (counted in the sandbox's own namespace, none
# left), the checkout (inside the sandbox, in its /build), VERSION's size
# (asked before it is read), and the sandbox's zip: an entry that inflates
# past its recorded size, entries past a release's size.
t=$(python_steps 9.0.0.12 "Release steps that hold 3 GiB" 'held = bytearray(3 << 30)') || { echo "cannot push v9.0.0.12"; exit 1; }
verify_fails "release steps that hold 3 GiB" "$t" "at its bound of 2048 MiB of memory a process"
t=$(python_steps 9.0.0.13 "Release steps that start 2,000 processes" 'import subprocess, sys
started = []
try:
    for _ in range(2000):
        started.append(subprocess.Popen(["sleep", "86398"]))
finally:
    print(f"started {len(started)} processes", file=sys.stderr)') || { echo "cannot push v9.0.0.13"; exit 1; }
verify_fails "release steps that start 2,000 processes" "$t" "at its bound of 256 processes"
started=$(sed -n 's/^started \([0-9]*\) processes$/\1/p' "$work/verify.log")
[ -n "$started" ] && [ "$started" -lt 256 ] && ! ps -u "$checker_uid" -o args= | grep -qx 'sleep 86398' &&
  pass "release steps that start 2,000 processes: $started started, none left" ||
  fail "release steps that start 2,000 processes: '$started' started, left: $(ps -u "$checker_uid" -o args= | grep -cx 'sleep 86398')"
# A commit of 1.1 GiB in a few KiB of objects: one blob of 1 MiB at 1,100
# paths, put in the index alone, none of it written here.
t=$(tagged_steps 9.0.0.14 "A commit of 1.1 GiB" 'exit 0' 'head -c 1048576 /dev/zero | tr "\0" x >../mib &&
  blob=$(git hash-object -w ../mib) && for n in $(seq 1100); do printf "100644 %s\tbig/%s\n" "$blob" "$n"; done |
    git update-index --index-info && git ls-files big | git update-index --skip-worktree --stdin') ||
  { echo "cannot push v9.0.0.14"; exit 1; }
verify_fails "a commit of 1.1 GiB, checked out in the sandbox" "$t" "having filled its 1024 MiB"
t=$(tagged_steps 9.0.0.15 "A VERSION of 1 MiB" 'exit 0' "printf '%1048576s' '' >>VERSION") ||
  { echo "cannot push v9.0.0.15"; exit 1; }
verify_fails "a VERSION of 1 MiB" "$t" "'s VERSION is 1048585 bytes, more than a version's 64: not read"
# zip_steps VERSION WHAT PYTHON: python_steps writing dist/logonsid-VERSION.zip
# (archive, its entries named under top) by PYTHON
zip_steps() {
  python_steps "$1" "$2" "import os, zipfile
top = 'logonsid-$1'
os.makedirs('dist')
with zipfile.ZipFile(f'dist/{top}.zip', 'w', zipfile.ZIP_DEFLATED) as archive:
$3"
}
t=$(zip_steps 9.0.0.16 "A zip whose entry of 100 bytes inflates to 1 GiB" "    with archive.open(f'{top}/BUILDINFO', 'w') as entry:
        for _ in range(1024):
            entry.write(bytes(1 << 20))
with open(f'dist/{top}.zip', 'r+b') as zipped:
    data = zipped.read()
    for at in (22, data.index(b'PK\x01\x02') + 24):
        zipped.seek(at)
        zipped.write((100).to_bytes(4, 'little'))") || { echo "cannot push v9.0.0.16"; exit 1; }
said=$(verify_measured "$work/verify.log" "$t")
[ "${said% *}" -eq 1 ] && [ "${said#* }" -lt 204800 ] &&
  grep -q "^FAIL: .*zip that is not one release folder: the zip's entry logonsid-9.0.0.16/BUILDINFO does not unpack to its recorded size" "$work/verify.log" &&
  pass "a zip whose entry of 100 bytes inflates to 1 GiB: refused, the verifier and its processes holding at most $((${said#* } >> 10)) MiB" ||
  { fail "a zip whose entry inflates past its size: status and KiB $said"; tail -n 5 "$work/verify.log"; }
t=$(zip_steps 9.0.0.17 "A zip of 20 MiB" "    for part in ('BUILDINFO', 'NOTICES'):
        archive.writestr(f'{top}/{part}', bytes(10 << 20))") || { echo "cannot push v9.0.0.17"; exit 1; }
verify_fails "a zip of 20 MiB" "$t" "zip that is not one release folder: the zip unpacks to more than a release's 16777216 bytes"
# Its standard error: a line of 1 GiB, of which the verifier keeps a tail.
t=$(python_steps 9.0.0.18 "Release steps that write 1 GiB to standard error" 'import sys
for _ in range(1024):
    sys.stderr.buffer.write(b"x" * (1 << 20))
sys.exit(1)') || { echo "cannot push v9.0.0.18"; exit 1; }
said=$(verify_measured "$work/verify.log" "$t")
[ "${said% *}" -eq 1 ] && [ "${said#* }" -lt 204800 ] && [ "$(wc -L <"$work/verify.log")" -lt 1000 ] &&
  grep -q "^FAIL: .*failed in the sandbox (its last words above, escaped: the last 30 lines of its standard error, each cut at 300 bytes)" "$work/verify.log" &&
  pass "release steps that write 1 GiB to standard error: its last lines kept, each cut, the verifier and its processes holding at most $((${said#* } >> 10)) MiB" ||
  { fail "release steps that write 1 GiB to standard error: status and KiB $said"; cut -c1-400 "$work/verify.log" | tail -n 5; }

finish "the sandbox"
rm -rf "$work"
