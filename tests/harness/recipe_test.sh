#!/bin/sh
# SPDX-FileCopyrightText: 2026 the logonsid authors
# SPDX-License-Identifier: Zlib
# make test's and make check's recipe, the checkout's own Makefile and
# scripts in a folder of their own, run over stand-ins for cmake and ctest
# that answer as each row says: the recipe fails when a build or a test
# fails, for either target, and as root when a test was skipped; it passes
# when every test passed, and as any other user when one was skipped; it
# names each skipped test with its reason.
# Usage: recipe_test.sh ENVIRONMENT_FILE
#   (source: the checkout; work: a folder of its own)
set -u
. "$1"
. "$(dirname "$0")/../support/checks.sh"
rm -rf "$work"
mkdir -p "$work/bin"

# The stand-ins read what to answer from ANSWER, "STEP:TARGET" (STEP build
# or test, TARGET the one whose step fails or skips), and CTEST_RESULT
# (failed or skipped); every other step passes.
cat >"$work/bin/cmake" <<'STAND_IN'
#!/bin/sh
target=$3
[ "$ANSWER" != "build:$target" ]
STAND_IN
cat >"$work/bin/ctest" <<'STAND_IN'
#!/bin/sh
target=$2
mkdir -p "build/$target/Testing/Temporary"
log=build/$target/Testing/Temporary/LastTest.log
printf '%s\n' "$*" >"build/$target/ctest-arguments"
if [ "$ANSWER" = "test:$target" ] && [ "$CTEST_RESULT" = skipped ]; then
  printf '1/2 Test: needs_root\nSKIP: needs root here\n2/2 Test: plain\nok: plain\n' >"$log"
  printf '100%% tests passed, 0 tests failed out of 2\n\nThe following tests did not run:\n\t  1 - needs_root (Skipped)\n'
  exit 0
fi
printf '1/1 Test: plain\nok: plain\n' >"$log"
if [ "$ANSWER" = "test:$target" ]; then
  printf '0%% tests passed, 1 tests failed out of 1\n\nThe following tests FAILED:\n\t  1 - plain (Failed)\n'
  exit 8
fi
printf '100%% tests passed, 0 tests failed out of 1\n'
STAND_IN
printf '#!/bin/sh\n' >"$work/bin/wineserver"
chmod +x "$work/bin/cmake" "$work/bin/ctest" "$work/bin/wineserver"

# recipe GOAL ANSWER CTEST_RESULT [USER-COMMAND...]: runs the goal's recipe
# alone (its prerequisites taken as made) in a fresh copy, as the user the
# command gives (none: this one); prints make's output, and ends with its status
recipe() {
  goal=$1 answer=$2 result=$3
  shift 3
  copy=$work/copy
  rm -rf "$copy"
  mkdir -p "$copy/scripts/dev"
  cp "$source/Makefile" "$copy/" &&
    cp "$source/scripts/targets.txt" "$copy/scripts/" &&
    cp "$source/scripts/dev/run-tests" "$copy/scripts/dev/" || return 2
  chmod -R a+rwX "$work"
  targets=$(awk '/^[^#]/ { print $2 }' "$source/scripts/targets.txt")
  skipped_goals=
  for target in $targets; do skipped_goals="$skipped_goals -o configure-$target"; done
  # shellcheck disable=SC2086
  "$@" env PATH="$work/bin:$PATH" ANSWER="$answer" CTEST_RESULT="$result" \
    make -C "$copy" -o build $skipped_goals JOBS=2 "$goal"
}

as_user=
[ "$(id -u)" -ne 0 ] || as_user="setpriv --reuid=65534 --regid=65534 --clear-groups --"
first_target=$(awk '/^[^#]/ { print $2; exit }' "$source/scripts/targets.txt")
last_target=$(awk '/^[^#]/ { target = $2 } END { print target }' "$source/scripts/targets.txt")
if [ "$(id -u)" -eq 0 ]; then skipped_here=fails; else skipped_here=passes; fi

# GOAL|ANSWER|CTEST_RESULT|AS|OUTCOME|ROW: AS "self" or "user" (as root, a
# uid of no one; as any other user, that user), OUTCOME passes or fails
rows="test|none|-|self|passes|every test passes
check|none|-|self|passes|every fast test passes
test|test:$first_target|failed|self|fails|a test of the first target fails
test|test:$last_target|failed|self|fails|a test of the last target fails
check|test:$first_target|failed|self|fails|a fast test fails
test|build:$first_target|-|self|fails|the first target's test tree does not build
check|build:$last_target|-|self|fails|the last target's test tree does not build
test|test:$first_target|skipped|self|$skipped_here|a test is skipped, as this user
check|test:$last_target|skipped|self|$skipped_here|a fast test is skipped, as this user
test|test:$first_target|skipped|user|passes|a test is skipped, as a user other than root"
while IFS='|' read -r goal answer result who expected row; do
  if [ "$who" = user ]; then
    recipe "$goal" "$answer" "$result" $as_user >"$work/output" 2>&1
  else
    recipe "$goal" "$answer" "$result" >"$work/output" 2>&1
  fi
  if [ $? -eq 0 ]; then outcome=passes; else outcome=fails; fi
  if [ "$outcome" = "$expected" ]; then
    pass "$row: make $goal $expected"
  else
    fail "$row: make $goal $outcome, where it should not"
    cat "$work/output"
  fi
  if [ "$result" = skipped ]; then
    grep -qx 'skipped: needs_root: needs root here' "$work/output" &&
      pass "$row: the skipped test is named with its reason" ||
      fail "$row: the skipped test is not named with its reason"
  fi
done <<ROWS
$rows
ROWS

# make check runs the fast tests alone: ctest is given the labels' filter.
recipe check none - >"$work/output" 2>&1
grep -qF -- "-LE ^slow\$" "$work/copy/build/$first_target/ctest-arguments" &&
  pass "make check leaves out the slow tests" || fail "make check gives ctest: $(cat "$work/copy/build/$first_target/ctest-arguments")"
recipe test none - >"$work/output" 2>&1
grep -qF -- "-LE" "$work/copy/build/$first_target/ctest-arguments" &&
  fail "make test leaves tests out: $(cat "$work/copy/build/$first_target/ctest-arguments")" ||
  pass "make test runs every test"

finish "make test's and make check's recipe"
