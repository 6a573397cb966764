#!/usr/bin/env bash
# Runs every end-to-end test against the built program in a private tmux
# server. Usage: run_all.sh <path-to-tolvek>
set -uo pipefail

if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 <path-to-tolvek>" >&2
  exit 2
fi
if ! command -v tmux >/dev/null 2>&1; then
  echo "skipped: tmux is not installed"
  exit 0
fi

here="$(cd "$(dirname "$0")" && pwd)"
tolvek="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
failed=0
for test in "$here"/test_*.sh; do
  name="$(basename "$test" .sh)"
  if bash "$test" "$tolvek"; then
    echo "passed: $name"
  else
    echo "FAILED: $name"
    failed=1
  fi
done
exit "$failed"
