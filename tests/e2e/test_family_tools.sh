#!/usr/bin/env bash
# QOSTEM, QOMATH, QODISK and QOTIME from Tolvek's function keys, as a user
# reaches them: each works, Esc comes back to the HELP MENU, and the run-log
# view shows each program's line opened and closed.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_start_with_sample
# 200 files of 1 to 200 bytes, 20,100 bytes in all.
for i in $(seq 1 200); do head -c "$i" /dev/zero >"$E2E_DIR/F$i.TXT"; done
e2e_run "'$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
e2e_send Escape
e2e_wait_for 'MAIN MENU'

e2e_send F2
e2e_wait_for 'SYSTEM INFORMATION'
e2e_shows 'Kernel.*Linux' || e2e_fail "QOSTEM does not show the kernel"
e2e_shows 'QOVIEW.QOB.*/' || e2e_fail "QOSTEM does not show where QOVIEW.QOB is"
e2e_send Escape
e2e_wait_for 'HELP MENU'

e2e_send F7
e2e_wait_for 'CALCULATOR'
e2e_send -l '(2+3)*4^2/8'
e2e_send Enter
e2e_wait_for '\(2\+3\)\*4\^2/8 = 10 '
e2e_send -l '1/0'
e2e_send Enter
e2e_wait_for 'Division by zero'
e2e_send Escape
e2e_wait_for 'HELP MENU'

e2e_send F8
e2e_wait_for 'Disk .* in all'
e2e_shows "Folder $E2E_DIR/ " || e2e_fail "QODISK does not show Tolvek's folder"
e2e_send F
e2e_wait_for 'The files to list'
e2e_send -l 'f*.txt'
e2e_send Enter
e2e_wait_for '200 files, 20,100 bytes'
e2e_send S Home
e2e_wait_for 'F200.TXT +200 '
e2e_send Escape
e2e_wait_for 'HELP MENU'

e2e_send F9
e2e_wait_for 'CLOCK AND CALENDAR'
first="$(e2e_screen | grep -Eo '[0-9]{2}:[0-9]{2}:[0-9]{2}' | head -1)"
e2e_until 3 sh -c "[ \"\$(tmux -L '$E2E_SERVER' -f /dev/null capture-pane -p | grep -Eo '[0-9]{2}:[0-9]{2}:[0-9]{2}' | head -1)\" != '$first' ]" ||
  e2e_fail "the clock does not move"
e2e_send Space
e2e_wait_for 'Running'
e2e_send Escape
e2e_wait_for 'HELP MENU'

e2e_send F5
e2e_wait_for 'RUNTIME STATUS'
for program in QOSTEM QOMATH QODISK QOTIME; do
  e2e_shows "$program .*[0-9]{4} .*[0-9]{4}" || e2e_fail "the run log lacks a closed line for $program"
done
exit 0
