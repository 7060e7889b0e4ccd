#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# Checks a built executable as it will meet a fresh Windows machine: what it
# loads, how it is hardened, and that it carries no time stamp or build path.
# Usage: check_executable.sh ENVIRONMENT_FILE
#   (objdump, exe, bits: 32 or 64, machine: the PE header's, source_dir and binary_dir: the build's paths)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"

headers=$("$objdump" -p "$exe") || { echo "cannot read $exe"; exit 1; }
sections=$("$objdump" -h "$exe")

# What it loads: the import table, and every DLL the file names at all
# (deferred imports included). Only what every Windows has is allowed.
allowed="kernel32.dll advapi32.dll user32.dll msvcrt.dll"
# The 32-bit runtime's frame registration looks this name up among the
# modules already loaded and uses it only if some other code loaded it; it
# never loads it.
looked_up_only="libgcc_s_dw2-1.dll"
# Loaded from the system directory ahead of user32 when a box is shown: the
# program's own list.
loaded_for_the_box=$(sed -n 's/^BOX_DLL(L"\(.*\)")$/\1/p' "$source_dir/src/process_setup/box_dlls.h")
[ -n "$loaded_for_the_box" ] || { echo "no DLL listed in src/process_setup/box_dlls.h"; exit 1; }
imported=$(printf '%s\n' "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z')
named=$({ strings -a "$exe"; strings -a -el "$exe"; } | grep -ioE '[a-z0-9_.-]+\.dll$' | tr 'A-Z' 'a-z' | sort -u)
for dll in $imported; do
  case " $allowed " in *" $dll "*) ;; *) fail "imports $dll" ;; esac
done
# A name found among other data may carry a stray letter in front of it.
for dll in $named; do
  known=false
  for name in $allowed $looked_up_only $loaded_for_the_box; do
    case "$dll" in *"$name") known=true ;; esac
  done
  [ "$known" = true ] || fail "names $dll"
done
pass "imports: $(echo $imported); names: $(echo $named)"
case " $(echo $imported) " in
  *" user32.dll "*) fail "user32.dll is loaded at start; it should be deferred to the error box" ;;
  *) pass "user32.dll deferred" ;;
esac

# ADVAPI32 gives the task's five calls and nothing else: any other may be a
# forwarder (SystemFunction036 goes to CRYPTBASE) that the loader resolves
# by name at start, before the program can restrict the DLL search.
advapi32=$(printf '%s\n' "$headers" | awk '
  /DLL Name:/ {inside = (tolower($3) == "advapi32.dll"); next}
  inside && NF == 0 {inside = 0}
  inside && $1 ~ /^[0-9a-f]+$/ && NF >= 3 {print $3}' | sort | tr '\n' ' ')
expected="ConvertSidToStringSidW CopySid GetLengthSid GetTokenInformation OpenProcessToken "
[ "$advapi32" = "$expected" ] && pass "ADVAPI32: $advapi32" || fail "ADVAPI32 gives: $advapi32; expected: $expected"

# Nothing on the way to a report loads a CryptoAPI provider (the stack
# guard has its own seed), and no console comes with the program.
if printf '%s\n' "$headers" | grep -qE '[[:space:]]CryptAcquireContext'; then
  fail "imports CryptAcquireContext: a provider would be loaded at start"
else
  pass "no CryptoAPI provider at start"
fi
printf '%s\n' "$headers" | grep -qE '^Subsystem[[:space:]]+00000002' && pass "GUI subsystem" || fail "not the GUI subsystem"

# The PE header's machine, the list's for this target (scripts/targets.txt).
pe_offset=$(od -An -tu4 -j60 -N4 "$exe" | tr -d ' ')
found_machine=$(od -An -tx2 -j$((pe_offset + 4)) -N2 "$exe" | tr -d ' ')
[ $((0x$found_machine)) -eq $((machine)) ] && pass "PE machine $machine" || fail "PE machine 0x$found_machine, not $machine"

# PE header bits.
characteristics=$(printf '%s\n' "$headers" | sed -n 's/^Characteristics[[:space:]]*0x//p')
dll_characteristics=$(printf '%s\n' "$headers" | sed -n 's/^DllCharacteristics[[:space:]]*//p')
has_bit() {
  [ $((0x$1 & $2)) -ne 0 ]
}
has_bit "$dll_characteristics" 0x40 && pass "ASLR (dynamic base)" || fail "no dynamic base"
has_bit "$dll_characteristics" 0x100 && pass "DEP (NX compatible)" || fail "not NX compatible"
has_bit "$characteristics" 0x1 && fail "relocations stripped" || pass "relocations kept"
printf '%s\n' "$sections" | grep -qE '^ +[0-9]+ \.reloc +0*[1-9a-f]' && pass ".reloc present" || fail "no .reloc section"
if [ "$bits" = 32 ]; then
  has_bit "$characteristics" 0x20 && pass "large address aware" || fail "not large address aware"
else
  has_bit "$dll_characteristics" 0x20 && pass "high-entropy ASLR" || fail "no high-entropy ASLR"
fi

# No section both writable and executable: objdump marks a section that is
# not writable READONLY.
wx=$(printf '%s\n' "$sections" | awk '/^ +[0-9]+ /{name=$2; next} /CODE/ && !/READONLY/{print name}')
[ -z "$wx" ] && pass "no writable code section" || fail "writable and executable: $wx"

# Reproducible: no time stamp, no build path.
printf '%s\n' "$headers" | grep -qE '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970' && pass "no time stamp" ||
  fail "time stamp: $(printf '%s\n' "$headers" | grep '^Time/Date')"
for path in "$source_dir" "$binary_dir"; do
  if strings -a "$exe" | grep -qF "$path"; then fail "names the build path $path"; else pass "no $path inside"; fi
done

finish "$exe"
