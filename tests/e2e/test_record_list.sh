#!/usr/bin/env bash
# The list of records in a real terminal: Alt-L opens it, typing filters it,
# Ctrl-O orders it by the year, Enter opens a record, and an edit made there
# shows when the list is opened again. F11 opens it too where the terminal
# tells F11 from Shift-F1, as tmux does.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_open_sample "$tolvek"
e2e_send M-l
e2e_wait_for 'LIST  31 of 31'
e2e_send -l 'cent'
e2e_wait_for 'LIST  9 of 31'
e2e_send Tab C-o
e2e_wait_for 'Year.↑'
# The oldest first: Indian Head Cent of 1877 (record 4).
e2e_screen | sed -n 5p | grep -Eq '4 +Indian Head Cent +1877' || e2e_fail "the list is not in the order of the year"
e2e_send Home Enter
e2e_wait_for 'Record: 4'
e2e_send Down Down S-F10
e2e_send -l 'CC'
e2e_wait_for 'Mint +CC'
e2e_send F11
e2e_wait_for 'LIST  9 of 31'
e2e_screen | sed -n 5p | grep -Eq '4 +Indian Head Cent +1877 +CC ' || e2e_fail "the edit does not show in the list"
e2e_send Escape
e2e_wait_for 'Record: 4'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send a
e2e_wait_for '^ ?\$ '
exit 0
