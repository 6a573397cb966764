#!/usr/bin/env bash
# A window one row short shows the notice that says how to leave; Ctrl-C
# twice there ends the program with status 1, the edit in a rescue file,
# the collection as it was and the terminal in its normal modes.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"

has_flag() { tr ' ;' '\n\n' | grep -qx -- "$1"; }

e2e_start_with_sample
cp "$E2E_DIR/COINS.TXT" "$E2E_DIR/before.TXT"
e2e_run "\"$tolvek\" COINS.TXT; echo \"status \$?\""
e2e_wait_for 'Line:1 '
e2e_send -l 'Shrunk'
e2e_send Down
e2e_wait_for 'Line:2 '

e2e_tmux resize-window -x 80 -y 24
e2e_wait_for '^This one is 80 x 24\.'
e2e_wait_for '^Ctrl-C twice leaves; unsaved records go to a rescue file\.$'
e2e_send C-c
sleep 0.3
e2e_shows '^status ' && e2e_fail "one Ctrl-C ended the program"
e2e_send C-c
e2e_wait_for '^status 1$'
e2e_shows 'unsaved records written to' || e2e_fail "no word of the rescue file"

rescue="$(cd "$E2E_DIR" && ls COINS-rescue-*.TXT 2>/dev/null | head -1)"
[ -n "$rescue" ] || e2e_fail "no rescue file"
grep -q Shrunk "$E2E_DIR/$rescue" || e2e_fail "the edit is not in $rescue"
cmp -s "$E2E_DIR/COINS.TXT" "$E2E_DIR/before.TXT" || e2e_fail "the collection changed"

e2e_run "stty -a > modes.txt"
e2e_until 5 test -s "$E2E_DIR/modes.txt" || e2e_fail "stty did not run"
for flag in echo icanon isig icrnl; do
  has_flag "$flag" < "$E2E_DIR/modes.txt" || e2e_fail "after Ctrl-C twice the terminal lacks $flag"
done
