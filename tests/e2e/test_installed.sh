#!/usr/bin/env bash
# Tolvek as installed: from any directory it finds its family programs in
# libexec/tolvek beside its bin folder, and the help menu reaches them.
set -uo pipefail
source "$(dirname "$0")/lib.sh"
tolvek="$1"
build="$(cd "$(dirname "$tolvek")/.." && pwd)"

e2e_start
cmake --install "$build" --prefix "$E2E_DIR/usr" >/dev/null || e2e_fail "the install failed"
for file in bin/tolvek libexec/tolvek/QOKEYS libexec/tolvek/QOVIEW libexec/tolvek/RIDUZO.EXE \
            libexec/tolvek/ONDRIX42.HLP libexec/tolvek/DIDUVI42.HLP share/man/man1/tolvek.1.gz \
            share/doc/tolvek/copyright share/doc/tolvek/changelog.gz share/doc/tolvek/examples/COINS.TXT; do
  [ -e "$E2E_DIR/usr/$file" ] || e2e_fail "not installed: $file"
done
mkdir "$E2E_DIR/work"
e2e_run "cd '$E2E_DIR/work' && '$E2E_DIR/usr/bin/tolvek'"
e2e_wait_for 'MAIN MENU'
e2e_send h
e2e_wait_for 'HELP MENU'
e2e_send k
e2e_wait_for 'QOKEYS'
e2e_send Escape
e2e_wait_for 'HELP MENU'
e2e_send Escape
e2e_wait_for 'MAIN MENU'
e2e_send e
e2e_wait_for 'Do you want to save any changes\?'
e2e_send a
e2e_wait_for 'Thank You For Using An Ondrix Product'
exit 0
