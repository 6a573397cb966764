#!/usr/bin/env bash
# QOFILE and QONOTE from Tolvek's menus and an Alt-F key: a collection copied
# to a new name and deleted again after their questions, a table file made,
# edited and saved, and each run in the run log.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_start_with_sample
e2e_run "'$tolvek'"
e2e_wait_for 'MAIN MENU'

e2e_send u f
e2e_wait_for 'FILE UTILITIES'
e2e_shows 'COINS\.TXT +5,428' || e2e_fail "QOFILE does not list COINS.TXT"
e2e_send c
e2e_wait_for 'Copy COINS.TXT to'
e2e_send -l 'COPY.TXT'
e2e_send Enter
e2e_wait_for 'Copy COINS.TXT to .*COPY.TXT\?'
e2e_send y
e2e_wait_for 'Copied COINS.TXT'
cmp -s "$E2E_SAMPLE" "$E2E_DIR/COPY.TXT" || e2e_fail "the copy differs from the collection"
e2e_send Enter
e2e_wait_for 'Record 1 of 31'
e2e_send Escape
e2e_wait_for 'FILE UTILITIES'
e2e_send d
e2e_wait_for 'Delete COPY.TXT for good\?'
e2e_send y
e2e_wait_for 'Deleted COPY.TXT'
[ ! -e "$E2E_DIR/COPY.TXT" ] || e2e_fail "COPY.TXT was not deleted"
e2e_send Escape
e2e_wait_for 'Makealt'

e2e_send t e
e2e_wait_for 'TEXT EDITOR'
e2e_shows 'QOTABL.HLP +\(new\)' || e2e_fail "QONOTE does not say the table file is new"
e2e_send -l 'Morgan dollar 35.00'
e2e_send Escape
e2e_wait_for 'Save the changes to QOTABL.HLP'
e2e_send s
e2e_wait_for 'Makealt'
[ "$(cat "$E2E_DIR/QOTABL.HLP")" = $'Morgan dollar 35.00\r' ] || e2e_fail "QOTABL.HLP was not saved with CR LF"

e2e_send m 1 c
e2e_wait_for 'Enter Command'
e2e_send -l 'qofile'
e2e_send Enter
e2e_wait_for 'qofile'
e2e_send Escape
e2e_wait_for 'UTILITIES MENU'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send M-F1
e2e_wait_for 'FILE UTILITIES'
e2e_send Escape
e2e_wait_for 'MAIN MENU'

e2e_send F5
e2e_wait_for 'RUNTIME STATUS'
for program in QOFILE QONOTE; do
  e2e_shows "$program +[A-Z][a-z][a-z] .*[0-9]{4} +[A-Z][a-z][a-z] .*[0-9]{4}" || e2e_fail "no run-log line for $program"
done
exit 0
