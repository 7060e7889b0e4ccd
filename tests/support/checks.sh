# The checks of the shell tests, sourced by each: pass and fail print one
# line a check, and the test ends by calling finish with what it checked.
failures=0
fail() {
  printf 'FAIL: %s\n' "$*"
  failures=$((failures + 1))
}
pass() {
  printf 'ok: %s\n' "$*"
}
# finish WHAT: the test's status, non-zero when any check failed
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed for $*"; exit 1; }
}
