#!/usr/bin/env bash
# The tests whose outcome depends on who runs them, labelled as_user (of
# read-only and unreadable files and folders, which root may read and write
# anyway, and of whose files and links are the user's own), have run as
# root with the others. Run as root (as CI is), this runs them again as the
# user nobody, from a copy of the test program that nobody may run.
# Elsewhere they have already run as an ordinary user, and this does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TOLVEK_BUILD:-build}"
if [ "$(id -u)" -ne 0 ] || ! id nobody >/dev/null 2>&1; then
  echo "not root: the permission tests ran with the others"
  exit 0
fi
# Their names, as the test program knows them, from the label.
tests="$(ctest --test-dir "$build" -N -L '^as_user$' | sed -n 's/^ *Test *#[0-9]*: \([^ ]*\).*/\1/p' | paste -sd:)"
if [ -z "$tests" ]; then
  echo "no test is labelled as_user in $build" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$build/tolvek_tests" "$scratch/"
# The tests' own folders go to /tmp, which every user may write.
cd "$scratch"
env -u TMPDIR runuser -u nobody -- ./tolvek_tests --gtest_brief=1 --gtest_filter="$tests"
