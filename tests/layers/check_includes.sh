#!/usr/bin/env bash
# Every file includes only headers of its own layer or of lower ones. The
# layers, lowest first: os, screen, dialog, files and records (which do not
# include each other), programs and family (neither includes the other),
# shell, bridge. A file's layer is the first folder under src/, whatever
# folders lie below it.
set -uo pipefail
src="$(cd "$(dirname "$0")/../../src" && pwd)"

rank() {
  case "$1" in
    os) echo 0 ;; screen) echo 1 ;; dialog) echo 2 ;; files | records) echo 3 ;;
    programs | family) echo 4 ;; shell) echo 5 ;; bridge) echo 6 ;; *) echo 9 ;;
  esac
}

status=0
while IFS= read -r file; do
  layer="${file#"$src"/}"
  layer="${layer%%/*}"
  while IFS= read -r included; do
    target="${included%%/*}"
    if [ "$(rank "$target")" -gt "$(rank "$layer")" ] ||
       { [ "$(rank "$target")" -eq "$(rank "$layer")" ] && [ "$target" != "$layer" ]; }; then
      echo "${file#"$src"/} includes $included, a header of a higher or sibling layer"
      status=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -mindepth 2 -name '*.cpp' -o -mindepth 2 -name '*.h')
exit "$status"
