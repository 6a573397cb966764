#!/usr/bin/env bash
# A hang-up during an edit leaves the edit in a rescue file beside the
# collection, the collection as it was, and the next start names the file.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

e2e_start
printf 'Coin 1\r\n%.0s' 1 > "$E2E_DIR/COINS.TXT"
for _ in $(seq 17); do printf '\r\n' >> "$E2E_DIR/COINS.TXT"; done
cp "$E2E_DIR/COINS.TXT" "$E2E_DIR/before.TXT"

e2e_run "sh -c 'echo \$\$ > tolvek.pid; exec \"$tolvek\" COINS.TXT'"
e2e_wait_for 'Coin 1'
e2e_send -l 'Hangup'
e2e_send Down
e2e_wait_for 'Line:2 '
kill -HUP "$(cat "$E2E_DIR/tolvek.pid")"
e2e_wait_for 'unsaved records written to'

rescue="$(cd "$E2E_DIR" && ls COINS-rescue-*.TXT 2>/dev/null | head -1)"
[ -n "$rescue" ] || e2e_fail "no rescue file"
grep -q Hangup "$E2E_DIR/$rescue" || e2e_fail "the edit is not in $rescue"
cmp -s "$E2E_DIR/COINS.TXT" "$E2E_DIR/before.TXT" || e2e_fail "the collection changed"

# The name shortened to the room before the indicators, the cut marked.
shown="$rescue"
[ "${#shown}" -gt 19 ] && shown="${shown:0:18}»"
e2e_run "clear; \"$tolvek\" COINS.TXT"
e2e_wait_for "Rescue file: $shown.(Ins|Ovr).(Caps|NCap).Num (On|Off)"
