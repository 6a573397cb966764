#!/usr/bin/env bash
# Other programs from Tolvek: a command typed at the gateway pauses, one
# beginning with QO does not, Ctrl-C in a command leaves Tolvek and its
# records alone, and the run log shows under the launcher's menu.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_start_with_sample
mkdir "$E2E_DIR/fake"
printf '#!/bin/sh\necho "the fake QOTEST ran"\n' >"$E2E_DIR/fake/QOTEST"
chmod +x "$E2E_DIR/fake/QOTEST"
e2e_run "PATH='$E2E_DIR/fake':\$PATH '$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
e2e_send -l 'Edited'
e2e_send Escape
e2e_wait_for 'MAIN MENU'

e2e_send F10
e2e_wait_for 'DOS command or No command'
e2e_send -l 'ls'
e2e_send Enter
e2e_wait_for 'Press any key to continue'
e2e_shows 'COINS.TXT' || e2e_fail "the command's output is not under the pause"
e2e_send x
e2e_wait_for 'HELP MENU'

e2e_send F10
e2e_wait_for 'DOS command or No command'
e2e_shows '> ?ls' || e2e_fail "the gateway does not offer the previous command"
e2e_send S-F10
e2e_send -l 'QOTEST'
e2e_send Enter
e2e_wait_for 'HELP MENU'
sleep 0.3
e2e_shows 'the fake QOTEST ran' && e2e_fail "the QO command's output stayed on the screen"
e2e_shows 'Press any key' && e2e_fail "a QO command paused"

e2e_send F10
e2e_wait_for 'DOS command or No command'
e2e_send S-F10
e2e_send -l 'sleep 5'
e2e_send Enter
sleep 0.5
e2e_send C-c
e2e_wait_for 'Buffer full'
e2e_send c
e2e_wait_for 'Record: 1'
e2e_shows 'Series +Edited' || e2e_fail "the records were lost"

e2e_send F5
e2e_wait_for 'RUNTIME STATUS'
e2e_wait_for 'PROGRAM'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send a
e2e_wait_for 'Thank You For Using An Ondrix Product'
cmp -s "$E2E_SAMPLE" "$E2E_DIR/COINS.TXT" || e2e_fail "Abort changed the collection"
exit 0
