#!/usr/bin/env bash
# Builds the fuzz targets (clang, with ASan and UBSan) into build-fuzz and
# runs each for the given seconds from its seed corpus in fuzz/corpus/.
# Given a number of executions too, each target stops once it has done
# that many, and the seconds are the most it may take: a target that does
# fewer in them fails the script. What a run adds to a corpus stays in
# build-fuzz/corpus/; an input that fails goes to build-fuzz/findings/<target>/
# and the script then fails, as it does when a target leaves anything in
# the temporary folders.
# Usage: fuzz/run.sh [seconds per target, 20 by default] [executions per target]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
least_runs="${2:-}"
limits=(-max_total_time="$seconds")
[ -n "$least_runs" ] && limits+=(-runs="$least_runs")
bash scripts/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLVEK_FUZZ=ON \
  -DBUILD_TESTING=OFF -DTOLVEK_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz

build="$(pwd)/build-fuzz"
# Five frames of where a block was taken and freed are enough to read a
# report by; the thirty of the default cost the whole-program targets a
# sixth of their time, spent unwinding at every small allocation.
export ASAN_OPTIONS="malloc_context_size=5${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
failed=()
for target in "$build"/fuzz/fuzz_*; do
  name="$(basename "$target")"
  corpus="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  log="$build/findings/$name.log"
  # The target may write only under its own temporary root and these.
  TOLVEK_FUZZ_WRITABLE="$corpus:$findings" "$target" "${limits[@]}" -max_len=8192 \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$corpus" "$(pwd)/fuzz/corpus/$name" >"$log" 2>&1 &
  pid=$!
  started=$SECONDS
  runs_ok=true
  if wait "$pid"; then
    result="no finding"
  else
    result="FINDING (see $log)"
    runs_ok=false
    tail -n 60 "$log"
  fi
  took=$((SECONDS - started))
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  if $runs_ok && [ -n "$least_runs" ] && [ "${runs:-0}" -lt "$least_runs" ]; then
    result="TOO FEW EXECUTIONS (fewer than $least_runs in $seconds s)"
    runs_ok=false
  fi
  # The target's folder (named after its process) goes when it ends; after
  # a crash, its helper may take a moment.
  for _ in 1 2 3 4 5; do
    left="$(compgen -G "${TMPDIR:-/tmp}/tolvek-fuzz-$pid-*"; compgen -G "/dev/shm/tolvek-fuzz-$pid-*")" || true
    [ -z "$left" ] && break
    sleep 1
  done
  if [ -n "$left" ]; then
    result="$result, LEFT BEHIND: $left"
    runs_ok=false
  fi
  $runs_ok || failed+=("$name")
  echo "$name: ${runs:-?} executions in $took s, $result"
done
[ ${#failed[@]} -eq 0 ] || { echo "fuzzing failed in: ${failed[*]}"; exit 1; }
