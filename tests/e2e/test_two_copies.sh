#!/usr/bin/env bash
# Two copies of Tolvek on one collection: A edits and saves; B, which loaded
# the file before that, is asked before its save would undo A's work. Cancel
# keeps A's file; Proceed writes B's records, and B's next save asks nothing.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

# Acts on window 0 (A) or 1 (B).
in_copy() { e2e_tmux select-window -t ":$1"; }

e2e_start_with_sample
e2e_tmux new-window -c "$E2E_DIR" \
  env -i PATH="$PATH" HOME="$E2E_DIR" HISTFILE= LANG=C.UTF-8 TERM="$E2E_TERM" PS1='$ ' \
  bash --norc --noprofile || e2e_fail "no second window"
for copy in 0 1; do
  in_copy "$copy"
  e2e_wait_for '^\$ '
  e2e_run "clear; '$tolvek' COINS.TXT"
  e2e_wait_for 'Record: 1'
done

in_copy 0
e2e_send -l A
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send s
e2e_wait_for 'File saved'
head -c 1 "$E2E_DIR/COINS.TXT" | grep -q A || e2e_fail "A's save is not on disk"

in_copy 1
e2e_send -l B
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send s
e2e_wait_for 'FILE CHANGED ON DISK'
e2e_wait_for 'Cancel'
e2e_send Right
e2e_wait_for 'Replace COINS.TXT \(changed on disk\) With the Records in Memory'
e2e_send c
e2e_wait_for 'MAIN MENU'
head -c 1 "$E2E_DIR/COINS.TXT" | grep -q A || e2e_fail "Cancel wrote over A's save"

e2e_send s
e2e_wait_for 'FILE CHANGED ON DISK'
e2e_send p
e2e_wait_for 'File saved'
head -c 1 "$E2E_DIR/COINS.TXT" | grep -q B || e2e_fail "Proceed did not write B's records"
e2e_send s
e2e_wait_for 'File saved'
e2e_shows 'FILE CHANGED ON DISK' && e2e_fail "B's own save was asked about"
exit 0
