#!/usr/bin/env bash
# The family programs as Tolvek starts them: Keys, F4, F6 and F10 reach each
# program and come back to the help menu, the run log shows each run closed,
# a colour chosen in QOVIEW shows on the record screen at once and after a
# restart, a Ctrl-B text saved in QOMACS types in a field, and after a change
# of folder both programs still edit the start folder's files.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"
esc=$'\e'
date='[A-Z][a-z]{2} [A-Z][a-z]{2} +[0-9]+ [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}'

# Whether the first record's Series value is drawn with the terminal's
# background SGR code given (44 blue, 42 green, 46 cyan).
series_background_is() {
  e2e_tmux capture-pane -e -p | grep -Eo "(${esc}\[[0-9;]*m)+Lincoln Wheat Cent" |
    grep -Eq "${esc}\[([0-9;]*;)?$1m"
}
expect_background() {
  e2e_until 5 series_background_is "$1" || e2e_fail "the Series value is not drawn with SGR $1"
}
to_main_menu() {
  e2e_send Escape
  e2e_wait_for 'MAIN MENU'
}
# Continue, then Ctrl-B on the record's last line, cleared first.
ctrl_b_types() {
  e2e_send c
  e2e_wait_for 'Record: 1'
  e2e_send C-F9 S-F10 C-b
  e2e_wait_for "Notes +$1"
}
change_folder() {
  e2e_send p
  e2e_wait_for 'DIRECTORY MENU'
  e2e_send c
  e2e_wait_for 'Default File Directory'
  e2e_send S-F10
  e2e_send -l "$1"
  e2e_send Enter
  e2e_wait_for 'Directory changed'
}
# F6: entry 1's background from one colour to the next, saved.
next_background() {
  e2e_send F6
  e2e_wait_for "Data text +15 White +$1"
  e2e_send Tab Right
  e2e_wait_for "Data text +15 White +$2"
  e2e_send F2
  e2e_wait_for 'HELP MENU'
}
# F4: a new Ctrl-B text, saved.
save_ctrl_b() {
  e2e_send F4
  e2e_wait_for 'CTRL-KEY TEXTS'
  e2e_send Down
  e2e_send -l "$1"
  e2e_send F2
  e2e_wait_for 'Saved'
  e2e_send Escape
  e2e_wait_for 'HELP MENU'
}
exit_saving() {
  e2e_send e
  e2e_wait_for 'Do you want to save any changes\?'
  e2e_send e
  e2e_wait_for 'Thank You For Using An Ondrix Product'
}

e2e_start_with_sample
mkdir "$E2E_DIR/other"
e2e_run "clear; '$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
expect_background 44

e2e_send F1
e2e_wait_for 'HELP MENU'
e2e_send k
e2e_wait_for 'TOLVEK SHIFT-F AND CTRL-F KEYS'
e2e_send Escape
e2e_wait_for 'HELP MENU'

e2e_send F6
e2e_wait_for 'SCREEN COLOURS'
e2e_send Escape
e2e_wait_for 'HELP MENU'
next_background '1 Blue' '2 Green'
save_ctrl_b 'Hand picked'

e2e_send F10
e2e_wait_for 'DOS command or No command'
e2e_send Enter
e2e_wait_for 'Type exit to return to Tolvek'
e2e_run 'exit'
e2e_wait_for 'HELP MENU'

e2e_send F5
e2e_wait_for 'RUNTIME STATUS'
for program in QOKEYS QOVIEW QOMACS QOGATE; do
  e2e_until 5 e2e_shows "$program +$date +$date" || e2e_fail "the run log has no closed line for $program"
done
to_main_menu
ctrl_b_types 'Hand picked'
expect_background 42
to_main_menu
exit_saving

# Without QOMACT.HLP at start, the macro editor still makes the start
# folder's after the change of folder, and Tolvek reads that one.
rm "$E2E_DIR/QOMACT.HLP"
e2e_run "clear; '$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
expect_background 42
to_main_menu
change_folder "$E2E_DIR/other"

next_background '2 Green' '3 Cyan'
save_ctrl_b 'From the fair'
[ "$(sed -n 2p "$E2E_DIR/QOMACT.HLP" 2>/dev/null)" = $'From the fair\r' ] ||
  e2e_fail "the start folder's QOMACT.HLP lacks the new Ctrl-B text"

to_main_menu
ctrl_b_types 'From the fair'
expect_background 46
to_main_menu
exit_saving
[ "$(od -An -tu1 -j24 -N1 "$E2E_DIR/QOVIEW.QOB" | tr -d ' ')" = 3 ] ||
  e2e_fail "the start folder's QOVIEW.QOB lacks the new background"
for file in QOVIEW.QOB QOMACT.HLP; do
  [ -e "$E2E_DIR/other/$file" ] && e2e_fail "$file appeared in the new folder"
done
exit 0
