#!/usr/bin/env bash
# Makes the scratch folder of the run command, or checks the one there is:
# in a temporary folder that all users share, another user may have made it
# first, so it must be this user's own folder and closed to everyone else.
# --fresh empties it first.
# Usage: scratch-folder.sh DIR [--fresh]
set -euo pipefail
scratch="$1"

refuse_unless_private() {
  local owner mode type why=""
  read -r owner mode type < <(stat -c '%u %a %F' -- "$scratch")
  if [ "$type" != "directory" ]; then why="is not a folder"
  elif [ "$owner" != "$(id -u)" ]; then why="belongs to another user"
  elif (( 8#$mode & 8#077 )); then why="is open to other users (chmod 700 it if it is yours)"
  fi
  [ -z "$why" ] && return 0
  echo "$scratch $why; set TOLVEK_SCRATCH to a folder of your own" >&2
  exit 1
}

if [ -e "$scratch" ] || [ -L "$scratch" ]; then
  refuse_unless_private
  [ "${2:-}" = "--fresh" ] && rm -rf -- "$scratch"
fi
# mkdir -p also succeeds on a folder made meanwhile by someone else: check again.
# shellcheck disable=SC2174 # only the scratch folder itself must be private
mkdir -p -m 0700 -- "$scratch"
refuse_unless_private
