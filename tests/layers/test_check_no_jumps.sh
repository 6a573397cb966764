#!/usr/bin/env bash
# check_no_jumps.sh fails on each way of including the jump header in a
# lower layer, and passes a tree that includes it only from above.
set -uo pipefail
check="$(dirname "$0")/check_no_jumps.sh"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/records" "$tree/files" "$tree/dialog" "$tree/shell"
echo '#include "os/control_codes.h"' > "$tree/shell/startup.cpp"
echo '#include "os/message_id.h"' > "$tree/records/record_file.h"
if ! bash "$check" "$tree" > /dev/null; then
  echo "a tree without the header below the programs was refused"
  exit 1
fi
failed=0
for line in '#include "os/control_codes.h"' '#include <os/control_codes.h>' '  #  include "os/control_codes.h"'; do
  for folder in records files dialog; do
    printf '%s\n' "$line" > "$tree/$folder/picked.cpp"
    if bash "$check" "$tree" > /dev/null; then
      echo "not caught in $folder: $line"
      failed=1
    fi
    rm "$tree/$folder/picked.cpp"
  done
done
exit "$failed"
