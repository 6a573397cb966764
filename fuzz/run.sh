#!/usr/bin/env bash
# Builds the fuzz targets (clang, with ASan and UBSan) into build-fuzz and
# runs each for the given seconds from its seed corpus in fuzz/corpus/.
# What a run adds to a corpus stays in build-fuzz/corpus/; an input that
# fails goes to build-fuzz/findings/<target>/ and the script then fails.
# Usage: fuzz/run.sh [seconds per target, 20 by default]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_FUZZ=ON \
  -DBUILD_TESTING=OFF -DTOLVEK_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz

build="$(pwd)/build-fuzz"
failed=()
for target in "$build"/fuzz/fuzz_*; do
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  log="$build/findings/$name.log"
  # The target may write only under its own temporary root and these.
  if TOLVEK_FUZZ_WRITABLE="$corpus:$findings" "$target" -max_total_time="$seconds" -max_len=8192 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$(pwd)/fuzz/corpus/$name" >"$log" 2>&1; then
    result="no finding"
  else
    result="FINDING (see $log)"
    failed+=("$name")
    tail -n 60 "$log"
  fi
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  echo "$name: ${runs:-?} executions, $result"
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing found faults in: ${failed[*]}"; exit 1; }
