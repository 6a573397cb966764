#!/usr/bin/env bash
# Where a desktop keeps F1 to F10 for itself, Alt and a digit reach the
# same functions; Esc alone still leads to the main menu.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_open_sample "$tolvek"
e2e_send M-1
e2e_wait_for 'HELP MENU'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send c
e2e_wait_for 'Record: 1'
e2e_send M-5
e2e_wait_for 'RUNTIME STATUS'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send a
e2e_wait_for 'Thank You For Using An Ondrix Product'
exit 0
