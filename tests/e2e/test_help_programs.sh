#!/usr/bin/env bash
# The help programs from Tolvek's menus, as a user reaches them: Help, Help,
# General and Specific open the shipped help files in RODEZE, Keystrokes
# opens RIDUZO.EXE, Utility, Table, View shows the table file, and each
# comes back to the menu it left.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

off_the_list() { ! e2e_shows TOPICS; }
# Esc alone, then a pause: Esc and the next key at once read as an Alt key.
escape() { e2e_send Escape; sleep 0.3; }
back_to_help_menu() {
  escape
  e2e_wait_for 'TOPICS'
  escape
  e2e_wait_for 'HELP MENU'
}

e2e_start_with_sample
printf 'Grade   Meaning\r\nMS-70   perfect\r\n' > "$E2E_DIR/QOTABL.HLP"
e2e_run "'$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'

e2e_send F1
e2e_wait_for 'HELP MENU'
e2e_send h
e2e_wait_for 'General'
e2e_send g
e2e_wait_for 'About these help topics'
e2e_shows 'ONDRIX42.HLP' || e2e_fail "General does not open ONDRIX42.HLP"
e2e_send F7
e2e_send -l 'QOMACT.HLP'
e2e_send Enter
e2e_wait_for 'QOMACT.HLP'
e2e_shows 'TOPICS' && e2e_fail "Find in ONDRIX42.HLP stayed on the list"
back_to_help_menu

e2e_send h
e2e_wait_for 'Specific'
e2e_send s
e2e_wait_for 'Getting started'
e2e_shows 'DIDUVI42.HLP' || e2e_fail "Specific does not open DIDUVI42.HLP"
e2e_send F7
e2e_send -l 'file picker'
e2e_send Enter
e2e_until 5 off_the_list || e2e_fail "Find in DIDUVI42.HLP stayed on the list"
back_to_help_menu

e2e_send h
e2e_wait_for 'Keystrokes'
e2e_send k
e2e_wait_for 'KEYSTROKE INDEX'
e2e_send PageDown
e2e_wait_for 'Page 2 of'
escape
e2e_wait_for 'HELP MENU'

escape
e2e_wait_for 'MAIN MENU'
e2e_send u
e2e_wait_for 'UTILITIES MENU'
e2e_send t
e2e_wait_for 'TABLE MENU'
e2e_send v
e2e_wait_for 'MS-70   perfect'
escape
e2e_wait_for 'UTILITIES MENU'
exit 0
