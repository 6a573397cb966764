#!/usr/bin/env bash
# Times `tolvek --summary` and `tolvek --report` from a fresh process on a
# collection of a million coins, each beside its anchor from the same run:
# an awk script that totals the same three amount lines, and `tolvek
# --export` of the same file. Prints min and median of 5 runs.
# Usage: bench/summary_report.sh [build folder, build by default] [records]
set -euo pipefail
cd "$(dirname "$0")/.."
tolvek="$(pwd)/${1:-build}/bin/tolvek"
records="${2:-1000000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 bench/make_collection.py "$records" "$work/C.TXT"
cat >"$work/totals.awk" <<'AWK'
BEGIN { RS = "\r\n" }
{ k = (NR - 1) % 18; x = $0; gsub(/[$,]/, "", x) }
k == 6 { v += x } k == 7 { b += x } k == 8 { p += x }
END { printf "%.2f %.2f %.2f\n", v, b, p }
AWK

# seconds <command...>: min and median of 5 runs, output to /dev/null.
seconds() {
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.3f %.3f", t[1], t[3] }'
}

row() {
  local name="$1" anchor="$2"
  shift 2
  local ours theirs
  ours=$(seconds "${@:1:3}")
  theirs=$(seconds "${@:4}")
  read -r ours_min ours_median <<<"$ours"
  read -r theirs_min theirs_median <<<"$theirs"
  printf '%-10s %6.3f/%6.3f s   %-16s %6.3f/%6.3f s   ratio %.2f/%.2fx\n' "$name" "$ours_min" "$ours_median" \
    "$anchor" "$theirs_min" "$theirs_median" "$(awk -v a="$ours_min" -v b="$theirs_min" 'BEGIN { print a / b }')" \
    "$(awk -v a="$ours_median" -v b="$theirs_median" 'BEGIN { print a / b }')"
}

echo "$records records, $(stat -c %s "$work/C.TXT") bytes, min/median of 5, $(nproc) cores"
row --summary "awk totals" "$tolvek" --summary "$work/C.TXT" awk -f "$work/totals.awk" "$work/C.TXT"
row --report "--export" "$tolvek" --report "$work/C.TXT" "$tolvek" --export "$work/C.TXT"
