#!/usr/bin/env bash
# The family programs in a real terminal, as a user starts them: QOVIEW and
# QOKEYS are left with Esc, QOMACS saves a text, RODEZE without a file lists
# the help files installed beside it, QOGATE runs a shell until exit.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
family="$(cd "$(dirname "$1")/.." && pwd)/libexec/tolvek"

e2e_start

e2e_run "$family/QOVIEW"
e2e_wait_for 'SCREEN COLOURS'
e2e_shows 'Data text +15 White +1 Blue' || e2e_fail "QOVIEW does not show entry 1"
e2e_send Tab Right
e2e_wait_for 'Data text +15 White +2 Green'
e2e_send F2
e2e_wait_for '^\$ '
[ "$(stat -c %s "$E2E_DIR/QOVIEW.QOB")" = 2000 ] || e2e_fail "QOVIEW.QOB is not 2000 bytes"
[ "$(od -An -tu1 -j24 -N1 "$E2E_DIR/QOVIEW.QOB" | tr -d ' ')" = 2 ] || e2e_fail "entry 1's background was not saved"

e2e_run "$family/QOMACS"
e2e_wait_for 'CTRL-KEY TEXTS'
e2e_send Down
e2e_send -l 'With best wishes'
e2e_send F2
e2e_wait_for 'Saved'
e2e_send Escape
e2e_wait_for '^\$ '
[ "$(sed -n 2p "$E2E_DIR/QOMACT.HLP")" = $'With best wishes\r' ] || e2e_fail "QOMACT.HLP lacks the Ctrl-B text"

e2e_run "$family/QOKEYS DI"
e2e_wait_for 'TOLVEK SHIFT-F AND CTRL-F KEYS'
e2e_send PgDn PgDn PgDn
e2e_wait_for 'Ctrl-B +With best wishes'
e2e_send F1
e2e_wait_for 'QOKEYS Help'
e2e_send Space Escape
e2e_wait_for '^\$ '

# Started alone, with the family folder nowhere on PATH.
e2e_run "$family/RODEZE"
e2e_wait_for 'HELP FILES'
e2e_shows 'ONDRIX42\.HLP' || e2e_fail "RODEZE does not list the help files beside it"
e2e_shows 'DIDUVI42\.HLP' || e2e_fail "RODEZE does not list DIDUVI42.HLP"
e2e_send Escape
e2e_wait_for '^\$ '

e2e_run "SHELL=/bin/sh $family/QOGATE"
e2e_wait_for 'Type exit to return to Tolvek'
e2e_run 'echo inside-the-gate'
e2e_wait_for '^inside-the-gate'
e2e_run 'exit'
e2e_until 5 grep -q 'QOGATE.*[0-9]:[0-9][0-9]:[0-9][0-9] [0-9]*' "$E2E_DIR/QOVIEW.QOB" || e2e_fail "QOGATE wrote no run-log line"
for program in QOVIEW QOMACS QOKEYS QOGATE; do
  tr '\0' '\n' <"$E2E_DIR/QOVIEW.QOB" | grep -q "^$program   .*[0-9]\{4\}   .*[0-9]\{4\}$" ||
    e2e_fail "no closed run-log line for $program"
done
exit 0
