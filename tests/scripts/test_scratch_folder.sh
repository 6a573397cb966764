#!/usr/bin/env bash
# The run command's scratch folder: made private, kept when it is the user's
# own and private, refused with the reason otherwise.
set -uo pipefail
script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/scratch-folder.sh"
top="$(mktemp -d)"
trap 'rm -rf "$top"' EXIT
failed=0
fail() { echo "FAILED: $*"; failed=1; }

# expect <case> <status> <message part or -> [--fresh]: runs the script on $top/<case>.
expect() {
  local name="$1" status="$2" message="$3" output
  output="$(bash "$script" "$top/$name" "${@:4}" 2>&1)"
  local got=$?
  [ "$got" -eq "$status" ] || fail "$name: status $got, not $status ($output)"
  if [ "$message" = "-" ]; then
    [ -z "$output" ] || fail "$name: said \"$output\""
  else
    [[ "$output" == *"$message"* ]] || fail "$name: said \"$output\", not \"$message\""
  fi
}

mode_of() { stat -c '%a' "$top/$1"; }

expect new 0 -
[ "$(mode_of new)" = 700 ] || fail "new: made with mode $(mode_of new)"

mkdir -m 700 "$top/kept" && echo edit > "$top/kept/COINS.TXT"
expect kept 0 -
[ -f "$top/kept/COINS.TXT" ] || fail "kept: its file went"

mkdir -m 700 "$top/fresh" && echo edit > "$top/fresh/COINS.TXT"
expect fresh 0 - --fresh
{ [ -d "$top/fresh" ] && [ ! -e "$top/fresh/COINS.TXT" ]; } || fail "fresh: not emptied"

for mode in 755 770 701; do
  mkdir -m "$mode" "$top/open$mode" && echo edit > "$top/open$mode/COINS.TXT"
  expect "open$mode" 1 "is open to other users"
  expect "open$mode" 1 "is open to other users" --fresh
  [ -f "$top/open$mode/COINS.TXT" ] || fail "open$mode: emptied although refused"
done

mkdir -m 700 "$top/elsewhere" && ln -s "$top/elsewhere" "$top/link"
expect link 1 "is not a folder"
touch "$top/file"
expect file 1 "is not a folder"

# Another user's folder, where root can make one.
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
  mkdir -m 700 "$top/theirs" && chown nobody "$top/theirs"
  expect theirs 1 "belongs to another user"
  expect theirs 1 "belongs to another user" --fresh
  [ -d "$top/theirs" ] || fail "theirs: removed although refused"
fi
exit "$failed"
