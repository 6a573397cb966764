#!/usr/bin/env bash
# Collections are never changed behind the user's back: open and Exit three
# times leaves the sample byte for byte, and a New file named after a change
# of folder is written in that folder, not over the start folder's own.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_start_with_sample
for cycle in 1 2 3; do
  e2e_run "clear; '$tolvek' COINS.TXT"
  e2e_wait_for 'Record: 1'
  e2e_send NPage NPage
  e2e_wait_for 'Record: 3'
  e2e_send Escape
  e2e_wait_for 'MAIN MENU'
  e2e_send e
  e2e_wait_for 'Do you want to save any changes\?'
  e2e_send e
  e2e_wait_for 'Thank You For Using An Ondrix Product'
  cmp -s "$E2E_SAMPLE" "$E2E_DIR/COINS.TXT" || e2e_fail "cycle $cycle changed COINS.TXT"
done

mkdir "$E2E_DIR/B"
printf 'kept in A\r\n' >"$E2E_DIR/N.TXT"
e2e_run "clear; '$tolvek'"
e2e_wait_for 'MAIN MENU'
e2e_send p
e2e_wait_for 'DIRECTORY MENU'
e2e_send c
e2e_wait_for 'Default File Directory'
e2e_send S-F10
e2e_send -l "$E2E_DIR/B"
e2e_send Enter
e2e_wait_for 'Directory changed'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send n
e2e_wait_for 'Enter File Name'
e2e_send S-F10
e2e_send -l 'N.TXT'
e2e_send Enter
e2e_wait_for 'Record: 1'
e2e_send -l 'Typed in B'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send e
e2e_wait_for 'Thank You For Using An Ondrix Product'
[ "$(cat "$E2E_DIR/N.TXT")" = $'kept in A\r' ] || e2e_fail "A/N.TXT was changed"
head -n 1 "$E2E_DIR/B/N.TXT" | grep -q '^Typed in B' || e2e_fail "B/N.TXT does not hold the record"
exit 0
