#!/usr/bin/env bash
# The layer check on a small tree of its own: each case is one file with
# one include, which the check must pass or refuse.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check_includes.sh"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# file | its one line | expected (pass or refuse)
cases='
shell/a.cpp           | #include "os/file.h"                 | pass
dialog/a.cpp          | #include "shell/session.h"           | refuse
dialog/a.cpp          | #include <shell/session.h>           | refuse
dialog/a.cpp          | #  include "shell/session.h"         | refuse
files/a.cpp           | #include "records/record_list.h"     | refuse
family/common/a.cpp   | #include "programs/launcher.h"       | refuse
records/deep/a.h      | #include "programs/launcher.h"       | refuse
records/a.cpp         | #include "records/record_list.h"     | pass
os/a.cpp              | #include <sys/stat.h>                | pass
os/a.cpp              | #include "stat.h"                    | refuse
main.cpp              | #include "bridge/program_options.h"  | pass
main.cpp              | #include "screen/terminal/console.h" | pass
family/common/a.cpp   | #include "screen/terminal/console.h" | pass
screen/terminal/a.cpp | #include "screen/terminal/console.h" | pass
family/qokeys/a.cpp   | #include "screen/terminal/console.h" | refuse
shell/a.cpp           | #include "screen/terminal/console.h" | refuse
screen/a.cpp          | #include <screen/terminal/console.h> | refuse
shell/a.cpp           | #include "os/control_codes.h"        | pass
records/a.cpp         | #include "os/control_codes.h"        | refuse
files/a.h             | #include <os/control_codes.h>        | refuse
dialog/a.cpp          | #  include "os/control_codes.h"      | refuse
records/a.cpp         | #include "os/message_id.h"           | pass
programs/a.cpp        | #include "os/control_codes.h"        | refuse
programs/deep/a.h     | #include <os/control_codes.h>        | refuse
programs/a.cpp        | #include "os/message_id.h"           | pass
family/qofile/a.cpp   | #include "os/control_codes.h"        | pass
'

trim() {
  local text="${1#"${1%%[! ]*}"}"
  echo "${text%"${text##*[! ]}"}"
}

failed=0
while IFS='|' read -r file line expected; do
  file="$(trim "$file")" line="$(trim "$line")" expected="$(trim "$expected")"
  [ -n "$file" ] || continue
  tree="$scratch/src"
  rm -rf "$tree"
  mkdir -p "$tree/$(dirname "$file")"
  echo "$line" >"$tree/$file"
  if bash "$check" "$tree" >"$scratch/out"; then got=pass; else got=refuse; fi
  if [ "$got" != "$expected" ]; then
    echo "FAIL: $file with '$line': expected $expected, got $got: $(cat "$scratch/out")"
    failed=1
  fi
done <<<"$cases"
exit "$failed"
