#!/usr/bin/env bash
# Killing the program with SIGTERM gives the shell back a terminal in its
# normal modes with a visible cursor.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

has_flag() { tr ' ;' '\n\n' | grep -qx -- "$1"; }
raw_mode() { e2e_pane_modes | has_flag -icanon; }

e2e_start
e2e_run "sh -c 'echo \$\$ > tolvek.pid; exec \"$tolvek\"'"
e2e_until 5 raw_mode || e2e_fail "the program did not take the terminal"
e2e_until 5 test -e "$E2E_DIR/TOLVEK.QOB" || e2e_fail "the program did not start up"
e2e_until 5 e2e_shows 'Tolvek' || e2e_fail "the program drew nothing"

kill -TERM "$(cat "$E2E_DIR/tolvek.pid")"
e2e_wait_for '^\$ ?$'

e2e_run "stty -a > modes.txt"
e2e_until 5 test -s "$E2E_DIR/modes.txt" || e2e_fail "stty did not run"
for flag in echo icanon isig icrnl; do
  has_flag "$flag" < "$E2E_DIR/modes.txt" || e2e_fail "after SIGTERM the terminal lacks $flag"
done
[ "$(e2e_tmux display -p '#{cursor_flag}')" = 1 ] || e2e_fail "after SIGTERM the cursor is hidden"
