#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# The sandbox that verify-release runs the commit's make release in, and
# what the check needs from the machine: the sandbox reaches none of the
# checker's files or sockets, writes only its own folder, has no network,
# a session of its own and exactly the environment the check sets; where
# bwrap can make no namespaces, nothing of the commit runs; the machine's
# git configuration and attributes change nothing; a package the rebuild
# needs and lacks is named with its install line, nothing rebuilt; and
# Ctrl-C during the rebuild, in a TMPDIR whose name holds shell text, ends
# it, nothing left behind.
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
# Unix socket of the checker's), writes only its own folder, has no
# network, a session of its own and exactly the environment the check sets.
"${checker[@]}" /usr/bin/python3 -B - "$b/scripts/release" >"$work/sandbox.log" 2>&1 <<'EOF'
import os, socket, sys, tempfile
sys.path.insert(0, sys.argv[1])
from verifier import sandbox as verifier
mine = tempfile.mkdtemp()
secret = os.path.join(mine, "secret")
with open(secret, "w") as file:
    file.write("the checker's secret")
os.chmod(secret, 0o600)
listening = socket.socket(socket.AF_UNIX)
listening.bind(os.path.join(mine, "socket"))
listening.listen()
log = os.path.join(mine, "log")
tries = {
    "read the checker's file": ["cat", secret],
    "reach the checker's socket": ["python3", "-c", "import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])",
                                   os.path.join(mine, "socket")],
    "write the system": ["touch", "/usr/lib/sandboxed"],
    "reach the network": ["sh", "-c", "exec 3<>/dev/tcp/127.0.0.1/9 || [ -n \"$(ls /sys/class/net | grep -vx lo)\" ]"],
    "find something in the hidden folders": ["sh", "-c", "[ -n \"$(ls -A /home /root /run /tmp /var/tmp /dev/shm | grep -v ':$')\" ]"],
}
failures = [what for what, command in tries.items() if verifier.sandboxed(command, log)[0] == 0]
if verifier.sandboxed(["touch", "/build/mine"], log)[0] != 0:
    failures.append("could not write its own folder")
status, said = verifier.sandboxed(["/usr/bin/env"], log, output_limit=4096)
if sorted(said.decode().splitlines()) != sorted(verifier.SANDBOX_ENVIRONMENT + ["PWD=/build"]):
    failures.append(f"its environment is {said!r}")
# A session whose leader is outside its namespace reads as session 0.
status, said = verifier.sandboxed(["python3", "-c", "import os; print(os.getsid(0) != 0)"], log, output_limit=64)
if said != b"True\n":
    failures.append(f"it leads no session of its own ({said!r})")
if "the checker's secret" in open(log).read():
    failures.append("the secret reached its output")
print("; ".join(failures))
sys.exit(1 if failures else 0)
EOF
[ $? -eq 0 ] && [ ! -e /usr/lib/sandboxed ] &&
  pass "the sandbox reaches no file or socket of the checker's, writes only its folder, has no network, its own session and environment" ||
  { fail "the sandbox:"; cat "$work/sandbox.log"; rm -f /usr/lib/sandboxed 2>/dev/null; }

# Where bwrap can make no namespaces (a bwrap that says so, in a mount
# namespace of the test's own), the commit's code is not run at all.
printf '#!/bin/sh\necho "bwrap: No permissions to create new namespace" >&2\nexit 1\n' >"$work/no-namespaces"
chmod +x "$work/no-namespaces"
in_mount_namespace "mount --bind '$work/no-namespaces' /usr/bin/bwrap" \
  "$b/scripts/release/verify-release" "$downloads/unsigned/$name" >"$work/verify.log" 2>&1
status=$?
[ "$status" -eq 1 ] && grep -q "^FAIL: cannot make the rebuild's sandbox (bwrap: No permissions to create new namespace): it needs user namespaces" "$work/verify.log" &&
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
[ "$status" -eq 1 ] &&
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

finish "the sandbox"
rm -rf "$work"
