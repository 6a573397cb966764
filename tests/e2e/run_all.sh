#!/usr/bin/env bash
# Runs end-to-end tests against the built program, each in a private tmux
# server: the scripts named, else every test_*.sh here.
# Usage: run_all.sh <path-to-tolvek> [test script...]
# Without tmux: exit 77 (skipped), or a failure under CI, which must run them.
set -uo pipefail

if [ $# -lt 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 <path-to-tolvek> [test script...]" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  if [ "${CI:-}" = "true" ]; then
    echo "FAILED: tmux is not installed, and CI must run the end-to-end tests"
    exit 1
  fi
  echo "skipped: tmux is not installed"
  exit 77
fi

here="$(cd "$(dirname "$0")" && pwd)"
tolvek="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
shift
tests=("$@")
[ ${#tests[@]} -eq 0 ] && tests=("$here"/test_*.sh)
failed=0
for test in "${tests[@]}"; do
  name="$(basename "$test" .sh)"
  if bash "$test" "$tolvek"; then
    echo "passed: $name"
  else
    echo "FAILED: $name"
    failed=1
  fi
done
exit "$failed"
