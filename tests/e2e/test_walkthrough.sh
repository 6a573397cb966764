#!/usr/bin/env bash
# A new user's first session on the sample collection: page, edit a Grade
# line, save, find, copy, delete, exit, and start again on the saved file.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_open_sample "$tolvek"
e2e_wait_for 'Series +Lincoln Wheat Cent'

e2e_send NPage
e2e_wait_for 'Record: 2'
e2e_send Down Down Down S-F10
e2e_send -l 'MS-65'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send s
e2e_wait_for 'File saved'
grep -q $'^MS-65\r$' "$E2E_DIR/COINS.TXT" || e2e_fail "the edited Grade line is not in the file"

e2e_send c
e2e_wait_for 'Record: 2'
e2e_send C-F7
e2e_wait_for 'Enter Item to Find'
e2e_send -l 'Peace'
e2e_send Enter
e2e_wait_for 'Record: 26'
e2e_wait_for 'Series +Peace Dollar'

e2e_send C-F5
e2e_wait_for 'Record: 33'
e2e_wait_for 'Series +Peace Dollar'
e2e_send C-F4
e2e_wait_for 'Record: 32'

e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send e
e2e_wait_for 'Thank You For Using An Ondrix Product'
# The shell's prompt follows on row 21, from the column the cursor was left at.
e2e_until 5 test "$(e2e_tmux display -p '#{cursor_y}')" -eq 21 || e2e_fail "cursor not on row 21"
e2e_wait_for '^ \$ '

lines=$(wc -l <"$E2E_DIR/COINS.TXT")
[ "$lines" -eq $((32 * 18)) ] || e2e_fail "expected 32 records on disk, found $lines lines"
[ "$(grep -c $'\r$' "$E2E_DIR/COINS.TXT")" -eq "$lines" ] || e2e_fail "not every line ends with CR LF"
[ -s "$E2E_DIR/TOLVEK.QOB" ] && [ -s "$E2E_DIR/QOVIEW.QOB" ] || e2e_fail "settings files missing"

e2e_run "'$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
e2e_send NPage
e2e_wait_for 'Grade +MS-65'
e2e_send C-F10
e2e_wait_for 'Record: 32'
exit 0
