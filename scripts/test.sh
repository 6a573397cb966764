#!/usr/bin/env bash
# Builds Tolvek and runs every test: unit and scenario tests, and the
# end-to-end tests in tmux. TOLVEK_BUILD and TOLVEK_CMAKE_OPTIONS as for
# scripts/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir "${TOLVEK_BUILD:-build}" --output-on-failure -j"$(nproc)"
