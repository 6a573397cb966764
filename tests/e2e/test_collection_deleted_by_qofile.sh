#!/usr/bin/env bash
# QOFILE started from Tolvek knows the collection Tolvek has open: its
# Delete says so; deleted all the same, Exit asks before it writes the file
# again, and Cancel leaves it deleted.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_start_with_sample
e2e_run "clear; '$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
e2e_send -l X
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send u
e2e_wait_for 'UTILITIES MENU'
e2e_send f
e2e_wait_for 'FILE UTILITIES'
e2e_send d
e2e_wait_for 'COINS.TXT is the collection open in Tolvek\. Delete it for good\?'
e2e_send y
e2e_wait_for 'Deleted COINS.TXT'
[ -e "$E2E_DIR/COINS.TXT" ] && e2e_fail "COINS.TXT was not deleted"
e2e_send Escape
e2e_wait_for 'UTILITIES MENU'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send e
e2e_wait_for 'FILE CHANGED ON DISK'
e2e_send c
e2e_wait_for 'MAIN MENU'
[ -e "$E2E_DIR/COINS.TXT" ] && e2e_fail "Cancel wrote COINS.TXT"
exit 0
