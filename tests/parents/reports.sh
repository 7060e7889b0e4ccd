# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# What the stand-in answers in the parents' tests, one row a line:
#   OUTCOME|REPORT|EXIT STATUS|ROW
# REPORT is what the stand-in writes, "\0" for a NUL byte, "\xHH" for the
# byte HH, "\{N}" for N more copies of the byte before it and "\+" between
# two writes (the stand-in's other escapes are in stand_in.cpp); EXIT STATUS
# is decimal or 0x hexadecimal. OUTCOME is what a parent must make of it:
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
refused|S-1-5-5-0-1\{3000}\+1\{2000}\0|0|a report past the bound in two writes, each within it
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
# parent did not set STARTF_USESHOWWINDOW (1), with whose SW_HIDE the
# program would show no box
without_show_window() {
  flags=${1#S-1-5-5-}
  flags=${flags%%-*}
  case $flags in '' | *[!0-9]*) return 1 ;; esac
  [ $((flags & 1)) -eq 0 ]
}
# hidden_window SID: the SID passed on for startup_report says that the
# parent set STARTF_USESHOWWINDOW with SW_HIDE (0)
hidden_window() {
  flags=${1#S-1-5-5-}
  show=${flags#*-}
  flags=${flags%%-*}
  case $flags in '' | *[!0-9]*) return 1 ;; esac
  [ $((flags & 1)) -eq 1 ] && [ "$show" = 0 ]
}

# The report, byte by byte: every byte value after Y, and before X and Y;
# the soft hyphen (0xAD, which a locale's comparison may skip) in each place;
# UTF-8's zero-width space and byte-order mark. Every byte here but a digit
# is written "\xHH", which the stand-in writes as that byte; a digit stands
# as itself, so that an accepted row's SID reads as its report less the NUL.
# A digit there makes another logon SID (and so does one from 1 to 9 before
# a number), passed on as it is.
# byte_rows PLACE BEFORE AFTER DIGITS: a row for each byte value between
# BEFORE and AFTER, accepted when it is one of DIGITS (a pattern of bytes
# in hexadecimal)
byte_rows() {
  byte=0
  while [ "$byte" -le 255 ]; do
    hex=$(printf '%02X' "$byte")
    case $hex in $4) outcome=accepted ;; *) outcome=refused ;; esac
    case $hex in 3[0-9]) written=${hex#3} ;; *) written=\\x$hex ;; esac
    printf '%s|%s%s%s\\0|0|byte 0x%s %s\n' "$outcome" "$2" "$written" "$3" "$hex" "$1"
    byte=$((byte + 1))
  done
}
# soft_hyphen_rows: 0xAD at each place of S-1-5-5-12-345 that byte_rows
# leaves out (before X, before Y and after Y it has every byte value)
soft_hyphen_rows() {
  sid=S-1-5-5-12-345
  place=0
  while [ "$place" -le ${#sid} ]; do
    head=$(printf '%.*s' "$place" "$sid")
    case $head in S-1-5-5- | S-1-5-5-12- | "$sid") ;; *)
      printf 'refused|%s\\xAD%s\\0|0|0xAD after %s byte(s) of the SID\n' "$head" "${sid#"$head"}" "$place" ;;
    esac
    place=$((place + 1))
  done
}
stand_in_byte_rows="$(byte_rows 'after Y' 'S-1-5-5-12-345' '' '3[0-9]')
$(byte_rows 'before X' 'S-1-5-5-' '12-345' '3[1-9]')
$(byte_rows 'before Y' 'S-1-5-5-12-' '345' '3[1-9]')
$(soft_hyphen_rows)
refused|S-1-5-5-12-345\0\xAD|0|0xAD after the NUL
refused|\xEF\xBB\xBFS-1-5-5-12-345\0|0|a UTF-8 byte-order mark before the SID"

# Rows for a parent with a limit of seconds: "\h" makes the stand-in hang
# after its writes, holding its output, "\+" splits its report in two
# writes, "\g" starts a grandchild that holds the output past the limit.
# OUTCOME ended: the program was still running at the limit, and was ended.
stand_in_timed_rows='ended|\0\{4095}\h|0|4096 bytes then a hang: within the bound, so waited for until the limit
refused|\0\{4096}\h|0|4097 bytes then a hang: past the bound, so refused at once
refused|S-1-5-5-0-1\{4989}\h|0|5000 bytes then a hang: refused at once
refused|\0\{2047}\+\0\{2048}\h|0|4097 bytes in two writes then a hang: refused at once
refused|\g|0|a grandchild that holds the pipe having written nothing
told|\g|1|a grandchild that holds the pipe, and its parent exits 1
told|S-1-5-5-12-345\0\g|1|a grandchild that holds the pipe, and its parent exits 1 after a report
refused|S-1-5-5-12-345\0\g|0|a grandchild that holds the pipe, and its parent exits 0 after a report'

# What the stand-in reports to show whether it was in a job before its first
# thread ran: S-1-5-5-1-0 when it was.
job_report='S-1-5-5-\j-0\0'

# path_rows FOLDER: the paths that are not full ones (X:\... or \\...) and
# would start a program planted as FOLDER\logonsid.exe from a parent whose
# current folder is FOLDER, one form a line: PATH|ROW. A parent must start
# none of them.
path_rows() {
  printf '%s\n' 'logonsid.exe|a name alone' '.\logonsid.exe|a path from the current folder' \
    "..\\${1##*/}\\logonsid.exe|a path from the folder above" \
    "Z:logonsid.exe|a path from the drive's current folder" \
    "$(windows_path "$1/logonsid.exe" | cut -c3-)|a path from the current drive's root"
}
