#!/usr/bin/env bash
# Installs, by Debian package name, whatever a fresh machine lacks for
# building, running and testing Tolvek.
set -euo pipefail

packages=(cmake g++ clang libclang-rt-dev make pkg-config libncurses-dev ncurses-base libgtest-dev libbenchmark-dev tmux)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
