#!/usr/bin/env bash
# The tests of read-only and unreadable files and folders skip themselves
# under root, who may read and write anywhere. Run as root (as CI is), this
# runs them again as the user nobody, from a copy of the test program that
# nobody may run. Elsewhere they have already run, and this does nothing.
# The tests of whose files and links are the user's own run here too, for
# the cases that do not need root to give a file away.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${TOLVEK_BUILD:-build}"
if [ "$(id -u)" -ne 0 ] || ! id nobody >/dev/null 2>&1; then
  echo "not root: the permission tests ran with the others"
  exit 0
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
cp "$build/tolvek_tests" "$scratch/"
# The tests' own folders go to /tmp, which every user may write.
cd "$scratch"
env -u TMPDIR runuser -u nobody -- ./tolvek_tests --gtest_brief=1 \
  --gtest_filter='*ReadOnly*:*CannotBeRead*:*Unreadable*:*NotYours*:*PlantedLink*:*OwnLink*'
