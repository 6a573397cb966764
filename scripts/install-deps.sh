#!/usr/bin/env bash
# Installs, by Debian package name, whatever a fresh machine lacks for one
# use of Tolvek's sources: test (the default: building, running and every
# test, sanitizer, fuzz and benchmark build), run (building and running
# only), package (building the Debian package) or lint (also checking it).
# Usage: install-deps.sh [test|run|package|lint]
set -euo pipefail

for_run=(cmake g++ make pkg-config libncurses-dev ncurses-base)
# chromium, poppler-utils and python3 print and check the catalogue in a real browser.
for_test=(clang libclang-rt-dev libgtest-dev libbenchmark-dev tmux groff-base chromium poppler-utils python3)
for_package=(dpkg-dev file)
case "${1:-test}" in
  test) packages=("${for_run[@]}" "${for_test[@]}") ;;
  run) packages=("${for_run[@]}") ;;
  package) packages=("${for_run[@]}" "${for_package[@]}") ;;
  lint) packages=("${for_run[@]}" "${for_package[@]}" lintian) ;;
  *) echo "usage: $0 [test|run|package|lint]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
# sudo passes on little of the environment: the setting goes on the command.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
