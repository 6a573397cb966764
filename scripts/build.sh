#!/usr/bin/env bash
# Configures and builds Tolvek into build/: every target, or those named.
# TOLVEK_BUILD names another build folder, TOLVEK_CMAKE_OPTIONS adds CMake
# options (a folder keeps the compiler, CC and CXX, it was first made with).
# TOLVEK_DEPS=run installs and configures only what building and running
# need, without the tests. TOLVEK_WERROR=ON (or CI=true) makes warnings
# errors. Packages are installed only when one is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
deps="${TOLVEK_DEPS:-test}"
bash scripts/install-deps.sh "$deps"
testing=ON
[ "$deps" = "run" ] && testing=OFF
build="${TOLVEK_BUILD:-build}"
werror="${TOLVEK_WERROR:-OFF}"
[ "${CI:-}" = "true" ] && werror=ON
# shellcheck disable=SC2086 # the options are words
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_WERROR="$werror" \
  -DBUILD_TESTING="$testing" ${TOLVEK_CMAKE_OPTIONS:-} >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
