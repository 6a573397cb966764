#!/usr/bin/env bash
# A new collector's slip: a coin added at the end, Goto with a new number
# over the one offered, the new coin deleted by mistake and brought back
# with Ctrl-Z; Exit saves it.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_open_sample "$tolvek"
e2e_send C-F10
e2e_wait_for 'Record: 31'
e2e_send NPage
e2e_wait_for 'Record: 32'
e2e_send -l 'My First Coin'
e2e_send Down

e2e_send C-F6
e2e_wait_for 'Enter Record Number'
e2e_send -l '34'
e2e_send Enter
e2e_wait_for 'No such record'
e2e_send C-F6
e2e_wait_for '>34'
e2e_send -l '9'
e2e_wait_for '>9[^0-9]'
e2e_send Enter
e2e_wait_for 'Record: 9'

e2e_send C-F10
e2e_wait_for 'Series +My First Coin'
e2e_send C-F4
e2e_wait_for 'Record: 31'
e2e_send C-z
e2e_wait_for 'Undone: Delete of record 32'
e2e_wait_for 'Series +My First Coin'

e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send e
e2e_wait_for '^ \$ '
grep -q $'^My First Coin\r$' "$E2E_DIR/COINS.TXT" || e2e_fail "the coin brought back is not in the file"
lines=$(wc -l <"$E2E_DIR/COINS.TXT")
[ "$lines" -eq $((32 * 18)) ] || e2e_fail "expected 32 records on disk, found $lines lines"
exit 0
