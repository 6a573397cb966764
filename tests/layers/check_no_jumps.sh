#!/usr/bin/env bash
# The layers below the programs report what happened and leave the next
# screen to the shell: nothing in records/, files/ or dialog/ includes the
# jump header. The folder checked is src/, or the one given.
set -uo pipefail
src="${1:-$(cd "$(dirname "$0")/../../src" && pwd)}"

status=0
while IFS= read -r file; do
  echo "${file#"$src"/} includes os/control_codes.h, the jump header"
  status=1
done < <(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]os/control_codes\.h[">]' \
           "$src/records" "$src/files" "$src/dialog" 2>/dev/null)
exit "$status"
