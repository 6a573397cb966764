#!/usr/bin/env bash
# Configures and builds Tolvek into build/: every target, or those named.
# TOLVEK_BUILD names another build folder, TOLVEK_CMAKE_OPTIONS adds CMake
# options (a folder keeps the compiler, CC and CXX, it was first made with).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
build="${TOLVEK_BUILD:-build}"
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
# shellcheck disable=SC2086 # the options are words
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_WERROR="$werror" ${TOLVEK_CMAKE_OPTIONS:-} >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
