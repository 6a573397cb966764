#!/usr/bin/env bash
# Letters outside ASCII typed into a record line are saved as their code
# page 437 bytes, as DOS wrote them, and read back as typed.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_open_sample "$tolvek"
e2e_send Down Down Down S-F10
e2e_send -l 'é ½ Ü'
e2e_wait_for 'Grade +é ½ Ü'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send s
e2e_wait_for 'File saved'
LC_ALL=C grep -q $'^\x82 \xab \x9a\r$' "$E2E_DIR/COINS.TXT" || e2e_fail "the line is not saved as bytes 130 32 171 32 154"

e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send a
e2e_wait_for '^ ?\$ '
e2e_run "'$tolvek' COINS.TXT"
e2e_wait_for 'Record: 1'
e2e_wait_for 'Grade +é ½ Ü'
exit 0
