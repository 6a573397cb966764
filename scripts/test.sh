#!/usr/bin/env bash
# Builds Tolvek and runs every test: unit and scenario tests, and the
# end-to-end tests in tmux.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --test-dir build --output-on-failure -j"$(nproc)"
