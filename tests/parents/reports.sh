# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What the stand-in answers in the parents' tests, one row a line:
#   OUTCOME|REPORT|EXIT STATUS|ROW
# REPORT is what the stand-in writes, "\0" for a NUL byte, "\xHH" for the
# byte HH, "\{N}" for N more copies of the byte before it and "\p" between
# two writes; EXIT STATUS is decimal or 0x hexadecimal. OUTCOME is what a parent must make of it:
#   accepted     the text before the NUL is a logon SID: passed on exactly
#   refused      no usable report: nothing passed on
#   told         the program found no logon SID and has told the person
#   unfinished   the program did not finish: nobody has been told
# The bytes follow the form the program writes, S-1-5-5-X-Y and one NUL,
# X and Y decimal numbers of 32 bits as ConvertSidToStringSidW writes them.
stand_in_rows='accepted|S-1-5-5-12-345\0|0|a logon SID other than Wine'"'"'s
accepted|S-1-5-5-0-0\0|0|the smallest numbers
accepted|S-1-5-5-4294967295-4294967295\0|0|the largest numbers
refused|S-1-5-5-0-0)(A;;GA;;;WD)\0|0|an SDDL entry spliced on
refused|S-1-5-5-0\0|0|one number
refused|S-1-5-5-0-0-7\0|0|three numbers
refused|S-1-5-5-0-0x1\0|0|a hexadecimal number
refused|S-1-5-5-0x1-0\0|0|a hexadecimal first number
refused|S-1-1-0\0|0|Everyone
refused|S-1-5-32-544\0|0|Administrators
refused|S-1-5-5-01-0\0|0|a leading zero
refused|S-1-5-5-0-07\0|0|a leading zero in the second number
refused|S-1-5-5-4294967296-0\0|0|a number above 4294967295
refused|S-1-5-5-0-4294967296\0|0|a second number above 4294967295
refused|S-1-5-5-0-18446744073709551617\0|0|a number that wraps to 1 in 32 and in 64 bits
refused|S-1-5-5--1-0\0|0|a negative number
refused|S-1-5-5-0--1\0|0|a negative second number
refused|S-1-5-5-+1-0\0|0|a plus sign
refused|S-1-5-5--0\0|0|an empty number
refused|S-1-5-5-0-\0|0|an empty second number
refused|s-1-5-5-0-0\0|0|lower case
refused|S-1-5-5-0-0 \0|0|a space after the SID
refused|S-1-5-5-0\0-0|0|a NUL inside the SID
refused|\0|0|an empty text
refused||0|nothing at all
refused|S-1-5-5-0-1\{4084}\0|0|a report of 4096 bytes, the bound
refused|S-1-5-5-0-1\{4085}\0|0|a report of 4097 bytes, one past the bound
refused|S-1-5-5-0-1\{3000}\p1\{2000}\0|0|a report past the bound in two writes, each within it
refused|S-1-5-5-0-1\{5000}\0|0|a report over 4 KiB
refused|S-1-5-5-0-1\{70000}\0|0|a report over 64 KiB, more than a pipe holds
refused|S-1-5-5-0-0|0|a text without its NUL
refused|S-1-5-5-12-3456|0|a text without its NUL that, less its last byte, is a logon SID
refused|S-1-5-5-0-0\0)(A;;GA;;;WD)|0|an SDDL entry after the NUL
refused|S-1-5-5-0-0\0\0|0|two NULs
refused|S-1-5-5-1x2\0|0|another separator between the numbers
refused|S-1-5-5-1.2\0|0|a dot between the numbers
refused|S-1-5-5_1-2\0|0|another separator before the numbers
refused|S-1-5-5-12345678901-0\0|0|an 11-digit number
refused|S-1-5-5-0-12345678901\0|0|an 11-digit second number
refused|S-1-5-5-00000000001-0\0|0|an 11-digit number of leading zeros
refused|S-1-5-5-12-345\xAD\0|0|a soft hyphen (0xAD) after the SID
refused|S-1-5-5-12-\xAD0\0|0|a soft hyphen before the second number
refused|S-1-5-5-0-0\xAD\xAD\xAD\0|0|three soft hyphens after the SID
refused|S-1-5-5-0-\xAD0\xAD\0|0|soft hyphens around the second number
refused|S-1-5-5-4294967295-4294967295\xAD\0|0|a soft hyphen after the largest numbers
refused|S-1-5-5-\xAD12-345\0|0|a soft hyphen before the first number
refused|S-1-5-5-12\xAD-345\0|0|a soft hyphen after the first number
refused|S\xAD-1-5-5-12-345\0|0|a soft hyphen inside S-1-5-5-
refused|\xADS-1-5-5-12-345\0|0|a soft hyphen before the SID
refused|S-1-5-5-12-345\xE2\x80\x8B\0|0|the zero-width space in UTF-8 after the SID
refused|S-1-5-5-12-345\xEF\xBB\xBF\0|0|the byte-order mark in UTF-8 after the SID
told||1|no logon SID found
told|S-1-5-5-12-345\0|1|exit 1 after a report
unfinished||3|an abort
unfinished||0xC0000409|a fast-fail after a stack overrun
unfinished|S-1-5-5-12-345\0|0xC0000409|a stack overrun after the report
unfinished||0xC0000005|a crash'

# What the stand-in reports to show the STARTUPINFO it was started with: a
# parent passes it on as a logon SID, S-1-5-5-dwFlags-wShowWindow.
startup_report='S-1-5-5-\f-\w\0'
# without_show_window SID: the SID passed on for startup_report says that the
# parent did not set STARTF_USESHOWWINDOW (1), so the program's box takes no
# SW_HIDE from it
without_show_window() {
  flags=${1#S-1-5-5-}
  flags=${flags%%-*}
  case $flags in '' | *[!0-9]*) return 1 ;; esac
  [ $((flags & 1)) -eq 0 ]
}

# every_byte_rows: rows in the form of stand_in_rows for every byte value
# after a logon SID's second number, and before its first and its second:
# accepted where the byte is a digit that leaves no leading zero.
every_byte_rows() {
  for value in $(seq 0 255); do
    # A digit stands as itself, so that an accepted row's SID reads as the
    # report less its NUL.
    if [ "$value" -ge 48 ] && [ "$value" -le 57 ]; then
      byte=$((value - 48)) after=accepted before=accepted
      [ "$value" -ne 48 ] || before=refused
    else
      byte=$(printf '\\x%02X' "$value") after=refused before=refused
    fi
    name=$(printf '0x%02X' "$value")
    printf '%s\n' "$after|S-1-5-5-12-345$byte\\0|0|byte $name after the SID" \
      "$before|S-1-5-5-${byte}12-345\\0|0|byte $name before the first number" \
      "$before|S-1-5-5-12-${byte}345\\0|0|byte $name before the second number"
  done
}
